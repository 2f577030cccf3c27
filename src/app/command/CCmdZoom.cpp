// CCmdZoom: cloning by copy.
#include "app/command/CCmdZoom.h"

namespace Command {

std::unique_ptr<CCmdBase> CCmdZoom::Clone() const
{
    return std::make_unique<CCmdZoom>(*this);
}

}  // namespace Command
