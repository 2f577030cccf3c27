// Loading the record tree of a DICOMDIR with many records: the offset lookups must stay linear.
#include "dicom/objects/CDcmObj_Dicomdir.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Dicom::DicomObjects;

// One patient whose series holds count images, each record item at a distinct stream offset.
void BuildDataSet(CDcmObj_ItemList& dataSet, int count)
{
    // Record items sit at multiples of this stride, and the first one, the series item at offset
    // 100, is the one (0004,1200) points to.
    constexpr int kStride = 100;
    const UINT first = kStride;
    const WORD inUse = 0xFFFF;
    const UINT zero = 0;
    dataSet.AddNew()->Set(0x0004, 0x1200, DCMOBJ_VR_UL, 4, &first);
    CDcmObj_Item* sequence = dataSet.AddNew();
    sequence->Set(0x0004, 0x1220, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    for (int index = 0; index <= count; ++index) {
        CDcmObj_SqItem* item = sequence->AddSqItem();
        item->SetStreamOffset((index + 1) * kStride);
        // The series item and the last image have no next record, and each other image points to
        // the item after it: with count 3, items 1 and 2 point to 300 and 400, and item 3 to 0.
        const UINT next = index == 0 || index == count ? 0 : static_cast<UINT>((index + 2) * kStride);
        // Only the series item has a lower level, the first image at 200, and only when there is
        // one.
        const UINT lower = index == 0 && count > 0 ? static_cast<UINT>(2 * kStride) : zero;
        item->AddNew()->Set(0x0004, 0x1400, DCMOBJ_VR_UL, 4, &next);
        item->AddNew()->Set(0x0004, 0x1410, DCMOBJ_VR_US, 2, &inUse);
        item->AddNew()->Set(0x0004, 0x1420, DCMOBJ_VR_UL, 4, &lower);
        item->AddNew()->Set(0x0004, 0x1430, DCMOBJ_VR_CS, index == 0 ? 6 : 5, index == 0 ? "SERIES" : "IMAGE");
    }
}

void BM_DicomdirLoad(benchmark::State& state)
{
    CDcmObj_ItemList dataSet;
    BuildDataSet(dataSet, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CDcmObj_Dicomdir dicomdir;
        // Only Load is timed, on a data set built once beforehand.
        benchmark::DoNotOptimize(dicomdir.Load(dataSet));
    }
    // With Complexity(), the times over the sizes 100 to 100000 are fitted against N to check the
    // load stays linear.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DicomdirLoad)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

}  // namespace
