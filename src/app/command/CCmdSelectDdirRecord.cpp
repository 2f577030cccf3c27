// CCmdSelectDdirRecord: cloning by copy.
#include "app/command/CCmdSelectDdirRecord.h"

namespace Command {

std::unique_ptr<CCmdBase> CCmdSelectDdirRecord::Clone() const
{
    return std::make_unique<CCmdSelectDdirRecord>(*this);
}

}  // namespace Command
