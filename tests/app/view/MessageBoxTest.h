// MessageBoxTest: a test fixture that keeps the text of every message box in shown_ instead of showing it,
// and puts the previous message box sink back after the test.
#pragma once

#include "platform/PlatformSinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport {

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = PlatformSinks::SetMessageBoxSink([this](const std::string& text, UINT) {
            shown_.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override { PlatformSinks::SetMessageBoxSink(previous_); }

    std::vector<std::string> shown_;

private:
    PlatformSinks::MessageBoxSink previous_;
};

}  // namespace TestSupport
