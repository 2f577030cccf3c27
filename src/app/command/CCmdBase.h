// CCmdBase: a user request as a value, a type number and the fields of its subclass.
#pragma once

#include <memory>

namespace Command {

class CCmdBase {
public:
    CCmdBase() = default;
    CCmdBase(const CCmdBase&) = default;
    CCmdBase& operator=(const CCmdBase&) = default;
    virtual ~CCmdBase();

    // A copy of the same class, owned by the caller.
    virtual std::unique_ptr<CCmdBase> Clone() const = 0;

    // 1 open folder, 2 select file, 3 zoom, 4 cine, 5 LUT, 6 show, 7 select DICOMDIR record; 0 in a bare base.
    int GetType() const { return type_; }

protected:
    explicit CCmdBase(int type) : type_(type) {}

private:
    int type_ = 0;
};

}  // namespace Command
