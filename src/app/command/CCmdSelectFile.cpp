// CCmdSelectFile: cloning by copy.
#include "app/command/CCmdSelectFile.h"

namespace Command {

std::unique_ptr<CCmdBase> CCmdSelectFile::Clone() const
{
    return std::make_unique<CCmdSelectFile>(*this);
}

}  // namespace Command
