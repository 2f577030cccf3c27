// CCmdBase: the virtual destructor that lets commands be deleted through the base.
#include "app/command/CCmdBase.h"

namespace Command {

CCmdBase::~CCmdBase() = default;

}  // namespace Command
