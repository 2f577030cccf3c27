// CDicomImageFile: an image file object with its frame layout, frame reads and lookup tables.
#pragma once

#include "app/folder/CDicomFileBase.h"
#include "app/folder/CLookupTable.h"
#include "codec/JpegImageInfo.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Dicom::DicomObjects {
class CDcmObj_Item;
}

namespace FolderManagement {

class CDicomImageFile : public CDicomFileBase {
public:
    static constexpr UINT kMaxHeaderBytes = 0x100000;
    static constexpr unsigned kMaxFrameCount = 5000;
    // Windows live in the scaled domain 0 .. 0x10000, where the full window is (0, 0x10000). The sliders and the
    // mouse set windows inside it, never narrower than kMinWindowWidth; the file's own window may reach beyond it
    // on either side and be as narrow as one sample value.
    static constexpr int kFullWindowWidth = 0x10000;
    static constexpr int kMinWindowWidth = 300;
    static constexpr std::size_t kLutSize = CLookupTable::kSize;
    // The file on disk is no longer the version whose header was loaded. Not one of the viewer's result codes:
    // the image view loads the file afresh when a render gives it and words it in its own status texts; a
    // request of the view that finds the file changed again while it loaded it ends in it, and the view manager
    // passes that on to its caller like any other failure, never as a text. The value is Windows' code for a
    // file changed from outside so that the open file is no longer valid (ERROR_FILE_INVALID as an HRESULT).
    static constexpr HRESULT kChangedOnDisk = static_cast<HRESULT>(0x800703EEu);
    // A compressed frame whose fragments hold no byte: there is nothing to decode, and nothing is missing from the
    // file either. Not one of the viewer's result codes: the image view words it in its own status texts. The
    // value is Windows' code for an empty object (ERROR_EMPTY as an HRESULT).
    static constexpr HRESULT kEmptyFrame = static_cast<HRESULT>(0x800710D2u);

    // One fragment of encapsulated pixel data: the file offset of its first data byte and its length.
    struct Fragment {
        std::uint64_t offset = 0;
        std::uint32_t size = 0;
        friend bool operator==(const Fragment&, const Fragment&) = default;
    };

    struct Window {
        int start = 0;
        int width = kFullWindowWidth;
        friend bool operator==(const Window&, const Window&) = default;
    };

    // The Modality LUT's Rescale Slope and Intercept, PS3.3 C.11.1: rescaled = slope x stored + intercept. The
    // file's window and VOI LUT are given in the rescaled unit, PS3.3 C.11.2.
    struct Rescale {
        double slope = 1.0;
        double intercept = 0.0;
        double ToStored(double rescaled) const { return (rescaled - intercept) / slope; }
        double WidthToStored(double width) const { return width / (slope < 0.0 ? -slope : slope); }
    };

    CDicomImageFile();
    ~CDicomImageFile() override;

    // The header, then the frame layout; a layout failure gives E_FRAME_PARAMETERS and the file stays
    // loaded: its header is shown, its frames fail with E_FRAME_PARAMETERS.
    HRESULT Load() override;
    // Whether the file is an image file that changed on disk since it was loaded (or since its load failed).
    static bool IsChangedImage(const CDicomFileBase& file);
    // The file laid out its frames once, and its last load found no usable header or frame layout, or the last
    // render could not read the frame from the file: it was caught while it was being written or cut short, or
    // something else stands in its place. Loading it again after it changed once more may show it. A render that
    // found no descriptor or memory for the frame leaves it so too, and the next request loads it again.
    bool IsWaitingToBeWhole() const { return everLaidOut_ && (!layoutReady_ || frameUnread_); }
    HRESULT Unload() override;
    UINT GetMaxHeaderBytes() const override;

    // Works out the frame layout, frame times and default window of the loaded header.
    HRESULT ParseImageParameters();
    // What the frame layout of the last load gave: S_OK, or the layout's own code (such as an unsupported
    // transfer syntax) that Load reported as E_FRAME_PARAMETERS. Meaningful while the file is loaded.
    HRESULT GetLayoutResult() const { return layoutResult_; }
    unsigned GetFrameCount() const { return frameCount_; }
    // The mean interval between the frame times in ms; 0.0 for fewer than two frames.
    HRESULT GetFrameInterval(double* interval) const;

    // Renders the frame and hands out the 8-bit output image, owned by the file object and valid until
    // the next render, reset or release; on failure nothing is set.
    HRESULT GetFrameBuffer(int index, unsigned* width, unsigned* height, int* stride, BYTE** buffer,
                           unsigned* frameCount);
    // Reads the frame, decodes it when it is compressed and maps every sample through the window table.
    // A file that was replaced or written since its header was loaded is not read with that header's layout:
    // kChangedOnDisk, and the caller loads the file again. The path is looked at once per call, also when the
    // frame asked for is the one already rendered through the same window, which is then handed back as it is.
    // A frame that is no longer wholly in the file fails: E_INVALIDARG for a frame past its end, E_MAPPING_FILE
    // when a read ends early. A compressed frame of empty fragments fails with kEmptyFrame. A render that fails
    // leaves the file closed, so that no descriptor holds a version that is deleted meanwhile.
    HRESULT RenderFrame(int index);
    // Decodes one JPEG frame into the decode buffer; decodedBytes receives the bytes decoded.
    HRESULT DecodeFrame(const BYTE* data, int length, int maxSamples, int* decodedBytes);
    // Whether a render that failed with the result could not read its frame from the file as it was loaded (past its
    // end, cut short while it was read, not opened, no longer there or another version): the file then waits to
    // be read whole.
    static bool IsReadFailure(HRESULT result);
    int GetRenderedFrame() const { return renderedFrame_; }
    int GetDecodedFrame() const { return decodedFrame_; }

    HRESULT GetWindow(int* start, int* width, int* minWidth) const;
    HRESULT SetWindow(int start, int width);
    HRESULT GetDefaultWindow(int* start, int* width) const;

    // The size of the file, opened for reading when it is not open yet; 0 when it cannot be read.
    std::uint64_t GetFileSize64();
    // Reads [offset, offset + size) of the file into the read buffer, where the frame code finds it; the
    // range is read, not mapped, so a file that shrinks or is rewritten meanwhile cannot fault its reader.
    // A range that the buffer already holds is not read again. The file is opened when it is not open, and
    // its attributes are read again on every call: a range past the end is E_INVALIDARG, a read that ends early
    // E_MAPPING_FILE, another version of the file than the one loaded kChangedOnDisk (and the file is closed).
    HRESULT MapRange(std::uint64_t offset, std::uint32_t size);
    // Closes the file and frees the read buffer.
    HRESULT CloseMapping();
    // Every frame member back to its reset value; the file is left to CloseMapping.
    HRESULT ResetImageState();

    // Gives back everything that showing the file's frames holds: the open file, the read, decode and output
    // buffers and both lookup tables. The header, the frame layout and the windows stay, so the next render
    // shows the file again as it was left. The folder manager calls it for the file that stops being current.
    void ReleaseDisplayResources();
    bool HoldsDisplayResources() const;
    bool HoldsLookupTables() const { return baseLut_.HoldsEntries() || windowLut_.HoldsEntries(); }

    HRESULT BuildBaseLut(unsigned bitsStored, unsigned highBit, int* start, int* width);
    // The window table for the window (start, width) of the scaled domain, fitted to how samples are stored.
    HRESULT BuildWindowLut(unsigned bitsStored, unsigned highBit, int start, int width);
    HRESULT BuildDefaultLut(unsigned bitsStored, unsigned highBit);
    // The first 2^(high bit + 1) window table entries straight from the header's Window Center and Width,
    // else its VOI LUT, turned by a Presentation LUT Shape INVERSE; E_FAIL when neither is usable.
    HRESULT BuildDirectWindowLut(unsigned highBit);

    int GetTransferSyntaxIndex() const { return transferSyntaxIndex_; }
    bool IsCompressed() const { return compressed_; }
    unsigned GetColumns() const { return columns_; }
    unsigned GetRows() const { return rows_; }
    unsigned GetBitsStored() const { return bitsStored_; }
    unsigned GetHighBit() const { return highBit_; }
    unsigned GetBitsAllocated() const { return bitsAllocated_; }
    // Bytes of one native sample: Bits Allocated / 8, or from Bits Stored when Bits Allocated is absent.
    unsigned GetBytesPerSample() const { return bytesPerSample_; }
    unsigned GetPixelRepresentation() const { return pixelRepresentation_; }
    bool IsMonochrome1() const { return monochrome1_; }
    const std::vector<std::uint64_t>& GetFrameOffsets() const { return frameOffsets_; }
    const std::vector<std::uint32_t>& GetFrameSizes() const { return frameSizes_; }
    const std::vector<std::uint32_t>& GetFrameTimes() const { return frameTimes_; }
    // Every fragment of each encapsulated frame, the first one being the frame's offset and size.
    const std::vector<std::vector<Fragment>>& GetFrameFragments() const { return frameFragments_; }
    const CLookupTable& GetBaseLut() const { return baseLut_; }
    const CLookupTable& GetWindowLut() const { return windowLut_; }
    bool IsLinearBase() const { return linearBase_; }
    const Window& GetTableWindow() const { return tableWindow_; }
    std::uint64_t GetFileSize() const { return fileSize_; }

    // What a frame buffer holds: the frame's bytes read from the file, its decoded samples, or its 8-bit picture.
    enum class FrameBuffer { Read, Decoded, Shown };

protected:
    // A frame buffer of size bytes; null when there is no memory for it.
    virtual std::unique_ptr<BYTE[]> NewFrameBuffer(FrameBuffer kind, std::size_t size) const;

private:
    HRESULT ReadSopAndTransferSyntax();
    HRESULT ReadPixelDescription();
    HRESULT CheckPixelDescription() const;
    void ReadFrameCount();
    void ReadFrameTimes();
    void ReadFrameTimeValue(const char* text);
    void ReadFrameTimeVector(const char* text);
    HRESULT ReadPixelDataOffset(std::uint64_t* offset) const;
    HRESULT LayoutNativeFrames(std::uint64_t pixelOffset);
    HRESULT LayoutEncapsulatedFrames(std::uint64_t pixelOffset);
    HRESULT ReadOffsetTable(std::uint64_t pixelOffset, std::vector<std::uint32_t>& entries,
                            std::uint64_t* firstFragment);
    HRESULT FindFramesInFragments(std::uint64_t firstFragment, std::vector<std::uint32_t>& entries);
    HRESULT ReadFragmentHeader(unsigned frame);
    HRESULT CollectFragments(unsigned frame);

    // A window outside the scaled domain: the window table was built for no window and the next render builds it.
    static constexpr Window kNoTableWindow{0x20000, 0};

    // The file's slope and intercept; none (slope 1, intercept 0) without a usable slope or with an unreadable
    // intercept. A missing intercept is 0.
    Rescale ReadRescale() const;
    // The usable first item of the VOI LUT Sequence: entries, first mapped value in the rescaled unit, bits per
    // entry and the entries' little-endian words.
    struct VoiLut {
        unsigned entries = 0;
        int first = 0;
        unsigned bits = 0;
        const BYTE* data = nullptr;
    };
    bool ReadVoiLut(const Rescale& rescale, unsigned highBit, VoiLut& lut) const;
    bool CanRescaleBelowZero(const Rescale& rescale, unsigned highBit) const;
    static double VoiLutCenter(const VoiLut& lut);
    bool BuildBaseFromVoiLut(unsigned highBit, const Rescale& rescale, int* start, int* width);
    void ReverseBase();
    bool IsPresentationInverse() const;
    void InvertBaseWhenPresentationInverse();
    bool FillDirectFromWindow(const Dicom::DicomObjects::CDcmObj_Item* center,
                              const Dicom::DicomObjects::CDcmObj_Item* width, unsigned highBit);
    bool FillDirectFromVoiLut(unsigned highBit);
    // The offset that turns a stored sample value into its place in the tables: 2^high bit for signed samples.
    int SignedOffset(unsigned highBit) const;
    void FillFullWindowLut(unsigned highBit);
    void FillWindowLut(int start, int width, unsigned highBit);
    void FitWindowLutToSamples(unsigned highBit);
    void IndexWindowLutBySignedSamples(unsigned highBit);

    // Frees both lookup tables; the next render builds them again from the loaded header for the current window.
    void ReleaseLookupTables();
    HRESULT RebuildReleasedBase();
    // The frame read (or taken from the decode buffer) and mapped through the window table into the output; the
    // caller has looked at the path.
    HRESULT RenderFrameFromFile(int index);
    HRESULT RenderNativeFrame(int index);
    HRESULT RenderCompressedFrame(int index);
    HRESULT DecodeCompressedFrame(int index);
    // Every fragment of the compressed frame is empty.
    bool HoldsNoBytes(int index) const;
    // The frame's JPEG stream read from the file: its one fragment, or its fragments joined in the read buffer.
    HRESULT ReadFrameStream(int index, const BYTE** data, std::uint32_t* length);
    HRESULT ReadFragments(int index, const BYTE** data, std::uint32_t* length);
    bool DecodedImageFitsFrame(const JpegImageInfo& info, int maxSamples) const;
    void MapSamples(const BYTE* samples, unsigned sampleBytes);

    // kChangedOnDisk when the path names another file, or another version, than the one whose header was loaded.
    HRESULT CheckPathIsLoadedVersion() const;
    // MapRange for the item headers of the layout: what follows the range is read with it.
    HRESULT MapItemHeaders(std::uint64_t offset, std::uint32_t size);
    HRESULT ReadRange(std::uint64_t offset, std::uint32_t size, std::uint64_t minimumRead);
    // Opens the file and checks it as CheckOpenFileIsLoadedVersion does. An open that fails for want of descriptors
    // or memory leaves no version loaded, so that the next request loads the file again.
    HRESULT OpenForReading();
    // Reads the open file's attributes and keeps its size in fileSize_; E_FILE_SIZE when they cannot be read.
    // When they are not those of the version whose header was loaded, it closes the file and answers
    // kChangedOnDisk. Called before a read, so that another version is never read with this header's layout, and
    // after it, so that bytes of a version written meanwhile are not used.
    HRESULT CheckOpenFileIsLoadedVersion();
    // The file is closed, and the caller told that it is no longer the version loaded.
    HRESULT ClosedAsChanged();
    // Opens the file when it is not open, else checks the open file as CheckOpenFileIsLoadedVersion does.
    HRESULT OpenOrCheckFile();
    // OpenOrCheckFile, then E_INVALIDARG when [offset, offset + size) is empty or does not lie inside the file.
    HRESULT CheckRangeInFile(std::uint64_t offset, std::uint64_t size);
    bool ReserveReadBuffer(std::size_t size);
    // NewFrameBuffer. Without memory for the buffer the file itself is not known to be at fault: the version loaded
    // is forgotten, as an open that fails for want of memory forgets it, and the next request loads the file again.
    std::unique_ptr<BYTE[]> NewFrameBufferOrForgetVersion(FrameBuffer kind, std::size_t size);
    // Reads up to size bytes from offset into target; answers how many were read before the end or an error.
    std::size_t ReadAt(BYTE* target, std::uint64_t offset, std::size_t size) const;
    void ForgetReadRange();
    // The address of file byte offset in the read buffer; the caller has read it with MapRange.
    const BYTE* ViewAt(std::uint64_t offset) const;

    int transferSyntaxIndex_ = 1;
    unsigned columns_ = 0;
    unsigned rows_ = 0;
    unsigned bitsStored_ = 16;
    unsigned highBit_ = 15;
    unsigned bitsAllocated_ = 0;
    unsigned bytesPerSample_ = 2;
    unsigned samplesPerPixel_ = 1;
    unsigned pixelRepresentation_ = 0;
    bool monochrome1_ = false;
    // A Photometric Interpretation other than MONOCHROME1 and MONOCHROME2 (palette colour, for instance).
    bool colourPhotometric_ = false;
    unsigned frameCount_ = 0;
    std::vector<std::uint64_t> frameOffsets_;
    std::vector<std::uint32_t> frameSizes_;
    std::vector<std::uint32_t> frameTimes_;
    std::vector<std::vector<Fragment>> frameFragments_;
    bool compressed_ = false;
    std::unique_ptr<BYTE[]> outputImage_;
    int renderedFrame_ = -1;
    int decodedFrame_ = -1;
    CLookupTable baseLut_;
    // The base table built from a VOI LUT was released: the next render builds it again.
    bool baseReleased_ = false;
    bool linearBase_ = true;
    bool inverseBase_ = false;
    bool layoutReady_ = false;
    // A load of this file object laid out its frames once.
    bool everLaidOut_ = false;
    // The last render failed to read its frame from the file (past its end, cut short while it was read, no
    // longer there or another version, or no descriptor or memory to read or show it); a load or a render that
    // succeeds clears it.
    bool frameUnread_ = false;
    HRESULT layoutResult_ = S_OK;
    CLookupTable windowLut_;
    std::uint64_t fileSize_ = 0;
    Window defaultWindow_;
    Window currentWindow_;
    Window tableWindow_;
    std::unique_ptr<BYTE[]> decodeBuffer_;
    std::size_t decodeBufferSize_ = 0;

    int fileDescriptor_ = -1;
    // Holds readSize_ bytes of the file from readOffset_ on, as MapRange read them.
    std::unique_ptr<BYTE[]> readBuffer_;
    std::size_t readBufferCapacity_ = 0;
    std::uint64_t readOffset_ = 0;
    std::size_t readSize_ = 0;
};

}  // namespace FolderManagement
