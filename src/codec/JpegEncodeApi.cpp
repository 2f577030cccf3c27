// The adapter's encoding functions and the codec calls behind them.
#include "codec/JpegEncodeApi.h"

#include "codec/CJepgEngineWr.h"
#include "codec/t81/JpegCodecError.h"
#include "codec/t81/JpegColor.h"
#include "codec/t81/JpegEncoder.h"
#include "codec/t81/JpegFrame.h"
#include "platform/PlatformSinks.h"

HRESULT InitEncodeImage(const BYTE* pixels, const JpegImageInfo* source, int* encodedSize)
{
    // Only zero is rejected here; negative fields pass this check.
    if (pixels == nullptr || source == nullptr || encodedSize == nullptr || source->width == 0 ||
        source->height == 0 || source->bitsPerSample == 0 || source->bytesPerSample == 0 || source->rowStep == 0) {
        OutputDebugString("WARNING! InitEncodeImage: parameter Not Valid!\n");
        return E_FAIL;
    }
    // The engine keeps the encoded stream for GetEncodedImage.
    return g_jpegEngine.EncodeImage(source, pixels, encodedSize) ? S_OK : E_FAIL;
}

HRESULT GetEncodedImage(BYTE* destination)
{
    if (destination == nullptr) {
        OutputDebugString("WARNING! GetEncodedImage: parameter Not Valid!\n");
        return E_FAIL;
    }
    // Nothing here bounds the copy, so destination must hold the encodedSize bytes that
    // InitEncodeImage reported.
    return g_jpegEngine.CopyEncoded(destination) ? S_OK : E_FAIL;
}

int SaveImageJpeg(const CIppImage& image, JpegCodecParams parameters, CMemBuffCodedOutput& output)
{
    t81::JpegEncoder encoder;
    int color = image.Color();
    // For 12-bit images the image's own colour is not used: one channel is coded as grey and more
    // channels as unknown.
    if (image.Precision() == 12) {
        color = image.NChannels() == 1 ? t81::kColorGray : t81::kColorUnknown;
    }
    int code = encoder.SetSource(image.DataPtr(), image.Step(), image.Width(), image.Height(), image.NChannels(), color,
                                 image.Precision());
    // Each step runs only after the one before it succeeds, and the first failing code is
    // returned.
    if (code == t81::kJpegOk) {
        code = encoder.SetDestination(output);
    }
    if (code == t81::kJpegOk) {
        // Lossless streams take the point transform and predictor and ignore quality; every other
        // process takes quality and ignores those two.
        code = parameters.process == t81::kProcessLossless
            ? encoder.SetLosslessParams(t81::kProcessLossless, parameters.color, parameters.sampling,
                                        parameters.restartInterval, parameters.huffmanOptimize,
                                        parameters.pointTransform, parameters.predictor)
            : encoder.SetLossyParams(parameters.process, parameters.color, parameters.sampling,
                                     parameters.restartInterval, parameters.huffmanOptimize, parameters.quality);
    }
    if (code == t81::kJpegOk) {
        code = encoder.WriteHeader();
    }
    if (code == t81::kJpegOk) {
        code = encoder.WriteData();
    }
    return code;
}
