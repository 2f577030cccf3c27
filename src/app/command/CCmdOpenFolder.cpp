// CCmdOpenFolder: cloning by copy.
#include "app/command/CCmdOpenFolder.h"

namespace Command {

std::unique_ptr<CCmdBase> CCmdOpenFolder::Clone() const
{
    return std::make_unique<CCmdOpenFolder>(*this);
}

}  // namespace Command
