// CCmdShow: cloning by copy.
#include "app/command/CCmdShow.h"

namespace Command {

std::unique_ptr<CCmdBase> CCmdShow::Clone() const
{
    return std::make_unique<CCmdShow>(*this);
}

}  // namespace Command
