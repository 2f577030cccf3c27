// CCmdCine: cloning by copy.
#include "app/command/CCmdCine.h"

namespace Command {

std::unique_ptr<CCmdBase> CCmdCine::Clone() const
{
    return std::make_unique<CCmdCine>(*this);
}

}  // namespace Command
