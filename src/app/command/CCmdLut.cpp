// CCmdLut: cloning by copy.
#include "app/command/CCmdLut.h"

namespace Command {

std::unique_ptr<CCmdBase> CCmdLut::Clone() const
{
    return std::make_unique<CCmdLut>(*this);
}

}  // namespace Command
