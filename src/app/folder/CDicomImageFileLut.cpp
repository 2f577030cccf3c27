// CDicomImageFile: the default window and the base lookup table from the VOI LUT module, PS3.3 C.11.2.
#include "app/folder/CDicomImageFile.h"

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "platform/CLocaleScan.h"
#include "platform/CString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace FolderManagement {

using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_SqItem;

namespace {

// 4,096 times the scaled domain: a window this wide changes the grey over all the stored samples by less than
// a tenth of a level.
constexpr double kWidestWindow = 1 << 28;
constexpr unsigned kMinVoiLutBits = 10;
constexpr unsigned kMaxVoiLutBits = 16;

unsigned WordAt(const BYTE* bytes, std::size_t index)
{
    return static_cast<unsigned>(bytes[2 * index]) | static_cast<unsigned>(bytes[2 * index + 1]) << 8;
}

// The first value of a numeric text in double precision; false when there is none or it is not finite.
bool ReadFirstDouble(const CDcmObj_Item* item, double* number)
{
    if (!item || !item->GetValue() || item->GetLength() == 0)
        return false;
    CString text(reinterpret_cast<const char*>(item->GetValue()));
    text.Trim();
    return !text.IsEmpty() && ScanCLocale(text, "%lf", number) == 1 && std::isfinite(*number);
}

// A window of the scaled domain, from its start and a width of at most kWidestWindow, kept where the file puts
// it: it may begin below the lowest stored sample and end above the highest, and each stored value gets the grey
// that the whole window gives it. One that lies wholly beside the samples is moved towards them as far as keeps
// them all black or all white. The start may be infinite, never NaN: the clamp brings it into the integers.
void PlaceFileWindow(double start, double width, int* windowStart, int* windowWidth)
{
    start = std::floor(start + 0.5);
    width = std::floor(width + 0.5);
    start = std::clamp(start, -width, static_cast<double>(CDicomImageFile::kFullWindowWidth));
    *windowStart = static_cast<int>(start);
    *windowWidth = static_cast<int>(width);
}

// DICOM's linear window function, PS3.3 C.11.2.1.2, of centre c and width w in the rescaled unit: black up to
// c - 0.5 - (w - 1) / 2, white from c - 0.5 + (w - 1) / 2, a ramp between. A width below 1 is taken as 1, a
// threshold. The window table ramps from its first sample value to its last, so the ramp's (w - 1) / |slope|
// stored values make a window one sample value wider, from the sample whose rescaled value is c - w / 2 (with a
// negative slope, whose base runs the other way, c + w / 2 - 1), moved by signedOffset and scaled by
// 2^(15 - high bit). Any finite values are placed without overflow: the first sample may be infinite, which puts
// the window beside the samples. A window wider than kWidestWindow is narrowed to that width about the scaled
// domain's 0 keeping the grey it gives stored value 0, which keeps the grey of every sample to well under one
// level; that grey is taken from the rescaled values, as the scaled ones need not be finite.
void PlaceRescaledWindow(double center, double width, const CDicomImageFile::Rescale& rescale, unsigned highBit,
                         int signedOffset, int* windowStart, int* windowWidth)
{
    width = std::max(width, 1.0);
    const double ramp = width - 1.0;
    const double scale = static_cast<double>(1u << (15 - highBit));
    const double scaledWidth = (rescale.WidthToStored(ramp) + 1.0) * scale;
    const bool negativeSlope = rescale.slope < 0.0;
    if (scaledWidth > kWidestWindow) {
        const double greyOfZero = (rescale.intercept - center + 0.5) / ramp -
                                  signedOffset * (rescale.slope / ramp) + 0.5;
        const double alongTheRamp = negativeSlope ? 1.0 - greyOfZero : greyOfZero;
        PlaceFileWindow(-alongTheRamp * (kWidestWindow - scale), kWidestWindow, windowStart, windowWidth);
        return;
    }
    const double firstRescaled = negativeSlope ? center + width / 2.0 - 1.0 : center - width / 2.0;
    const double first = (rescale.ToStored(firstRescaled) + signedOffset) * scale;
    PlaceFileWindow(first, scaledWidth, windowStart, windowWidth);
}

// Window Center and Width, PS3.3 C.11.2.1.2, given in the rescaled unit. False, and the full window kept, when
// either is missing or not finite, the width is negative or the centre falls below the stored samples.
bool ApplyWindowValues(const CDcmObj_Item* centerItem, const CDcmObj_Item* widthItem,
                       const CDicomImageFile::Rescale& rescale, unsigned highBit, int signedOffset, int* start,
                       int* width)
{
    double center = 0.0;
    double widthValue = 0.0;
    if (!ReadFirstDouble(centerItem, &center) || !ReadFirstDouble(widthItem, &widthValue) || widthValue < 0.0)
        return false;
    if (!(rescale.ToStored(center) + signedOffset >= 0.0))
        return false;
    PlaceRescaledWindow(center, widthValue, rescale, highBit, signedOffset, start, width);
    return true;
}

BYTE RoundToByte(double value, double divisor)
{
    const double rounded = std::floor(value / divisor + 0.5);
    return rounded >= 255.0 ? 255 : static_cast<BYTE>(rounded);
}

}  // namespace

HRESULT CDicomImageFile::BuildBaseLut(unsigned, unsigned highBit, int* start, int* width)
{
    if (!start || !width || highBit > 15)
        return E_INVALIDARG;
    *start = 0;
    *width = kFullWindowWidth;
    linearBase_ = true;
    inverseBase_ = false;
    baseReleased_ = false;
    const Rescale rescale = ReadRescale();
    POSITION position = nullptr;
    const CDcmObj_Item* center = Dataset().Find(0x0028, 0x1050, position);
    const bool fromFile = center ? ApplyWindowValues(center, Dataset().Find(0x0028, 0x1051, position), rescale,
                                                     highBit, SignedOffset(highBit), start, width)
                                 : BuildBaseFromVoiLut(highBit, rescale, start, width);

    if (linearBase_) {
        baseLut_.Release();  // the shared ramp is the linear base p >> 8
    } else {
        InvertBaseWhenPresentationInverse();
    }
    // A negative slope makes the rescaled values fall as the stored ones rise: the file's window or VOI LUT then
    // runs from its end at its lowest stored sample.
    if (fromFile && rescale.slope < 0.0)
        ReverseBase();
    return S_OK;
}

CDicomImageFile::Rescale CDicomImageFile::ReadRescale() const
{
    POSITION position = nullptr;
    double slope = 0.0;
    if (!ReadFirstDouble(Dataset().Find(0x0028, 0x1053, position), &slope) || slope == 0.0)
        return Rescale{};
    position = nullptr;
    const CDcmObj_Item* interceptItem = Dataset().Find(0x0028, 0x1052, position);
    double intercept = 0.0;
    if (interceptItem && !ReadFirstDouble(interceptItem, &intercept))
        return Rescale{};
    return Rescale{slope, intercept};
}

void CDicomImageFile::ReverseBase()
{
    BYTE* base = baseLut_.Writable();
    std::reverse(base, base + kLutSize);
    linearBase_ = false;
}

// The first item of the VOI LUT Sequence, PS3.3 C.11.2.1.1, when its descriptor and data are usable.
bool CDicomImageFile::ReadVoiLut(const Rescale& rescale, unsigned highBit, VoiLut& lut) const
{
    POSITION position = nullptr;
    const CDcmObj_Item* sequence = Dataset().Find(0x0028, 0x3010, position);
    POSITION itemPosition = nullptr;
    const CDcmObj_SqItem* item = sequence ? sequence->GetFirstSqItem(itemPosition) : nullptr;
    if (!item)
        return false;
    position = nullptr;
    const CDcmObj_Item* descriptor = item->Find(0x0028, 0x3002, position);
    if (!descriptor || descriptor->GetLength() != 6 || !descriptor->GetValue())
        return false;
    const unsigned entries = WordAt(descriptor->GetValue(), 0) == 0 ? 0x10000 : WordAt(descriptor->GetValue(), 0);
    const unsigned storedFirst = WordAt(descriptor->GetValue(), 1);
    const int first = CanRescaleBelowZero(rescale, highBit) ? static_cast<std::int16_t>(storedFirst)
                                                            : static_cast<int>(storedFirst);
    const unsigned bits = WordAt(descriptor->GetValue(), 2);
    if (entries < 2 || bits < kMinVoiLutBits || bits > kMaxVoiLutBits)
        return false;
    const CDcmObj_Item* data = item->Find(0x0028, 0x3006, position);
    if (!data || !data->GetValue() || data->GetLength() != 2 * entries)
        return false;
    lut = VoiLut{entries, first, bits, data->GetValue()};
    return true;
}

// PS3.3 C.11.2.1.1: the first value mapped is signed (SS) when the VOI LUT's input, the stored samples rescaled,
// can be negative, else unsigned (US); without a rescale that is when the samples are signed.
bool CDicomImageFile::CanRescaleBelowZero(const Rescale& rescale, unsigned highBit) const
{
    const double lowest = -static_cast<double>(SignedOffset(highBit));
    const double highest = lowest + static_cast<double>((1u << (highBit + 1)) - 1);
    return std::min(rescale.slope * lowest, rescale.slope * highest) + rescale.intercept < 0.0;
}

// The entries map the rescaled values first .. first + entries - 1 (PS3.3 C.11.2.1.1), spread over the base table
// as a linear window spreads its ramp: the window of their number's width about this centre.
double CDicomImageFile::VoiLutCenter(const VoiLut& lut)
{
    return static_cast<double>(lut.first) + lut.entries / 2.0;
}

// The VOI LUT as the base table, placed where the file puts it: values below its first entry show that entry, values
// above its last one that one, PS3.3 C.11.2.1.1. False (linear base kept) when it is unusable.
bool CDicomImageFile::BuildBaseFromVoiLut(unsigned highBit, const Rescale& rescale, int* start, int* width)
{
    VoiLut lut;
    if (!ReadVoiLut(rescale, highBit, lut))
        return false;
    const unsigned entries = lut.entries;
    const unsigned bits = lut.bits;
    linearBase_ = false;
    PlaceRescaledWindow(VoiLutCenter(lut), entries, rescale, highBit, SignedOffset(highBit), start, width);
    const BYTE* words = lut.data;
    const double divisor = static_cast<double>(1u << (bits - 8));
    BYTE* base = baseLut_.Writable();
    if (entries == 0x10000) {
        for (std::size_t position = 0; position < kLutSize; ++position)
            base[position] = static_cast<BYTE>(std::min(WordAt(words, position) >> (bits - 8), 255u));
        return true;
    }
    base[0] = RoundToByte(WordAt(words, 0), divisor);
    const double step = static_cast<double>(entries - 1) / 65535.0;
    double at = 0.0;
    for (std::size_t position = 1; position < kLutSize - 1; ++position) {
        at += step;
        const std::size_t index = std::min(static_cast<std::size_t>(at), static_cast<std::size_t>(entries - 2));
        const double low = WordAt(words, index);
        const double high = WordAt(words, index + 1);
        base[position] = RoundToByte(low + (high - low) * (at - static_cast<double>(index)), divisor);
    }
    base[kLutSize - 1] = RoundToByte(WordAt(words, entries - 1), divisor);
    return true;
}

// Presentation LUT Shape (2050,0020) INVERSE, PS3.3 C.11.6.1.2.
bool CDicomImageFile::IsPresentationInverse() const
{
    POSITION position = nullptr;
    const CDcmObj_Item* shape = Dataset().Find(0x2050, 0x0020, position);
    if (!shape || !shape->GetValue() || shape->GetLength() == 0)
        return false;
    CString text(reinterpret_cast<const char*>(shape->GetValue()));
    return text.Trim() == "INVERSE";
}

void CDicomImageFile::InvertBaseWhenPresentationInverse()
{
    if (!IsPresentationInverse())
        return;
    BYTE* base = baseLut_.Writable();
    for (std::size_t position = 0; position < kLutSize; ++position)
        base[position] = static_cast<BYTE>(255 - base[position]);
    inverseBase_ = true;
}

// The window table without the base table, from the header alone. Its entries stand for the sample values
// moved by the signed offset, as the other tables do, and are then indexed by stored sample.
HRESULT CDicomImageFile::BuildDirectWindowLut(unsigned highBit)
{
    if (highBit > 15)
        return E_INVALIDARG;
    POSITION position = nullptr;
    const CDcmObj_Item* center = Dataset().Find(0x0028, 0x1050, position);
    const bool filled = center ? FillDirectFromWindow(center, Dataset().Find(0x0028, 0x1051, position), highBit)
                               : FillDirectFromVoiLut(highBit);
    if (!filled)
        return E_FAIL;
    if (IsPresentationInverse()) {
        const std::size_t values = std::size_t{1} << (highBit + 1);
        BYTE* window = windowLut_.Writable();
        for (std::size_t value = 0; value < values; ++value)
            window[value] = static_cast<BYTE>(255 - window[value]);
    }
    IndexWindowLutBySignedSamples(highBit);
    return S_OK;
}

// Window Center and Width as a ramp from black at c - w/2 to white at c + w/2 over the N sample values;
// the full range centred on N/2 is the identity scaled to 8 bits.
bool CDicomImageFile::FillDirectFromWindow(const CDcmObj_Item* centerItem, const CDcmObj_Item* widthItem,
                                           unsigned highBit)
{
    double center = 0.0;
    double w = 0.0;
    if (!ReadFirstDouble(centerItem, &center) || !ReadFirstDouble(widthItem, &w))
        return false;
    const double c = center + SignedOffset(highBit);
    if (c < 0.0 || w < 0.0)
        return false;
    const std::int64_t values = std::int64_t{1} << (highBit + 1);
    BYTE* window = windowLut_.Writable();
    if (std::trunc(c) == static_cast<double>(values / 2) && std::trunc(w) == static_cast<double>(values)) {
        for (std::int64_t value = 0; value < values; ++value)
            window[static_cast<std::size_t>(value)] = static_cast<BYTE>(value * 256 / values);
        return true;
    }
    const auto low = static_cast<std::int64_t>(std::clamp(std::trunc(c - w / 2), 0.0, static_cast<double>(values - 2)));
    const auto high = static_cast<std::int64_t>(
        std::clamp(std::trunc(c + w / 2), static_cast<double>(low + 1), static_cast<double>(values - 1)));
    for (std::int64_t value = 0; value < values; ++value) {
        BYTE shown = 255;
        if (value < low)
            shown = 0;
        else if (value < high)
            shown = static_cast<BYTE>((value - low) * 255 / (high - low));
        window[static_cast<std::size_t>(value)] = shown;
    }
    return true;
}

// The VOI LUT entries at their sample values, black below them and white above.
bool CDicomImageFile::FillDirectFromVoiLut(unsigned highBit)
{
    VoiLut lut;
    if (!ReadVoiLut(Rescale{}, highBit, lut))
        return false;
    const int placed = lut.first + SignedOffset(highBit);
    if (placed < 0 || static_cast<unsigned>(placed) + lut.entries > (1u << (highBit + 1)))
        return false;
    const auto first = static_cast<std::size_t>(placed);
    const std::size_t values = std::size_t{1} << (highBit + 1);
    BYTE* window = windowLut_.Writable();
    for (std::size_t value = 0; value < values; ++value) {
        BYTE shown = 255;
        if (value < first)
            shown = 0;
        else if (value < first + lut.entries)
            shown = static_cast<BYTE>(std::min(WordAt(lut.data, value - first) >> (lut.bits - 8), 255u));
        window[value] = shown;
    }
    return true;
}

int CDicomImageFile::SignedOffset(unsigned highBit) const
{
    return pixelRepresentation_ == 1 ? 1 << highBit : 0;
}

HRESULT CDicomImageFile::BuildDefaultLut(unsigned bitsStored, unsigned highBit)
{
    const unsigned bits = std::clamp(bitsStored, 8u, 16u);
    unsigned high = std::max(std::min(highBit, 15u), bits - 1);
    if (bits == 8)
        high = 7;
    if (high == 15) {
        windowLut_.Release();  // v >> 8 over every value is the shared ramp
        return S_OK;
    }
    const std::size_t values = std::size_t{1} << (high + 1);
    BYTE* window = windowLut_.Writable();
    for (std::size_t value = 0; value < kLutSize; ++value)
        window[value] = value < values ? static_cast<BYTE>(value >> (high - 7)) : 255;
    return S_OK;
}

void CDicomImageFile::ReleaseLookupTables()
{
    baseReleased_ = baseLut_.HoldsEntries();
    baseLut_.Release();
    windowLut_.Release();
    tableWindow_ = kNoTableWindow;
}

HRESULT CDicomImageFile::GetWindow(int* start, int* width, int* minWidth) const
{
    if (!start || !width || !minWidth)
        return E_INVALIDARG;
    *start = currentWindow_.start;
    *width = currentWindow_.width;
    *minWidth = kMinWindowWidth;
    return S_OK;
}

HRESULT CDicomImageFile::SetWindow(int start, int width)
{
    currentWindow_ = Window{start, width};
    return S_OK;
}

HRESULT CDicomImageFile::GetDefaultWindow(int* start, int* width) const
{
    if (!start || !width)
        return E_INVALIDARG;
    *start = defaultWindow_.start;
    *width = defaultWindow_.width;
    return S_OK;
}

}  // namespace FolderManagement
