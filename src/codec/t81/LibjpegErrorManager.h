// An error manager for libjpeg-turbo that never ends the process: fatal errors and warnings about
// corrupt data jump back to the caller's setjmp with a codec result code and the library's text.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace t81 {

struct LibjpegErrorManager {
    jpeg_error_mgr manager;  // first, so that the library's pointer to it is a pointer to this
    std::jmp_buf jump;
    int code;
    char message[JMSG_LENGTH_MAX];
};

// Fills errors and returns the manager to store in a compress or decompress object. Both fatal
// errors and warnings (libjpeg's corrupt-data messages) jump to errors.jump.
jpeg_error_mgr* InstallLibjpegErrors(LibjpegErrorManager& errors);

// The codec result code for one of the library's message codes.
int CodeOfLibjpegMessage(int messageCode);

}  // namespace t81
