// A wrapper class of the JPEG library that the adapter defines and nothing constructs.
#pragma once

class CJpegLibWr {
public:
    virtual ~CJpegLibWr() = default;
};
