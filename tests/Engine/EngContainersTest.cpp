/*
 * Exercises an indexed list, a typed memory block and a block traverser through their public
 * calls. Returned codes, output values and logged messages together show what each call did. The
 * tests build their own objects, so what they share is the debug log. DebugClearLog therefore runs
 * before a first expected message, so that an older entry can't satisfy Logged.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "DataTestLog.h"
#include "Engine/EngContainers.h"

TEST(EngIndexedList, GrowsInStepsAndKeepsCopies) {
    EngIndexedList list(0);
    // ASSERT stops at the first wrong index, since the slot counts below rely on exactly 64
    // entries. The 65th entry, index 64, no longer fits and raises the slots from 64 to 128.
    for (int i = 0; i < 64; i++) ASSERT_EQ(list.AddEntry(&i, sizeof(i)), i);
    EXPECT_EQ(list.GetNumSlots(), 64);
    int value = 64;
    EXPECT_EQ(list.AddEntry(&value, sizeof(value)), 64);
    EXPECT_EQ(list.GetNumSlots(), 128);
    value = -1;  // the list holds its own copy
    int size = 0;
    EXPECT_EQ(*static_cast<int*>(list.GetEntryData(64, &size)), 64);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(*static_cast<int*>(list.GetEntryDataQuick(10)), 10);
}

TEST(EngIndexedList, RefusesBadArgumentsAndIndexes) {
    EngIndexedList list(4);
    int v = 1;
    void* p = &v;
    DebugClearLog();
    // The refused entry takes no index, so the next AddEntry still returns 0.
    EXPECT_EQ(list.AddEntry(&v, 0), -1);
    EXPECT_TRUE(datatest::Logged("Data size not ok"));
    EXPECT_EQ(list.AddEntry(nullptr, 4), 0);  // an entry without data
    list.ReleaseAll();
    EXPECT_EQ(list.AddEmptyEntry(16), 0);
    int size = 0;
    EXPECT_NE(list.GetEntryData(0, &size), nullptr);
    EXPECT_EQ(size, 16);
    // With one entry, index 0 alone is valid: -1 lies below it and 1 equals the count. Presetting
    // size to 7 proves that the failing call itself writes the 0.
    for (int bad : {-1, 1}) {
        size = 7;
        EXPECT_EQ(list.GetEntryData(bad, &size), nullptr);
        EXPECT_EQ(size, 0);
    }
    EXPECT_TRUE(datatest::Logged("Entry does not exits (-1, 1)"));
    EXPECT_TRUE(datatest::Logged("Entry does not exits (1, 1)"));
    // One byte more than the 16 of entry 0, so the overwrite is refused instead of growing the
    // entry; exactly 16 bytes pass.
    char big[17] = {};
    EXPECT_EQ(list.OverwriteEntryData(0, big, 17), 0);
    EXPECT_TRUE(datatest::Logged("Size not ok (can be updated to re-alloc if desired)"));
    EXPECT_EQ(list.OverwriteEntryData(0, big, 16), 1);
    // AddEntryP takes the address of a pointer and keeps the pointer itself. The list did not
    // allocate that memory, so it refuses to overwrite it.
    EXPECT_EQ(list.AddEntryP(&p, 4), 1);
    EXPECT_EQ(list.OverwriteEntryData(1, big, 4), 0);
    EXPECT_TRUE(datatest::Logged("Did not create the data memory 1"));
    EXPECT_EQ(list.GetEntryData(1, nullptr), &v);  // not copied
}

TEST(EngIndexedList, ReleasedListsCanBeFilledAgain) {
    EngIndexedList list(2);
    EXPECT_EQ(list.ReleaseAll(), 1);
    EXPECT_EQ(list.GetNumEntries(), 0);
    // The second round shows that indexes start from 0 again after a release.
    for (int round = 0; round < 2; round++) {
        for (int i = 0; i < 5; i++) EXPECT_EQ(list.AddEntry("abc", 4), i);
        EXPECT_EQ(list.ReleaseAll(), 1);
        EXPECT_EQ(list.GetNumEntries(), 0);
    }
}

TEST(EngIndexedList, SortsAndFindsEntries) {
    EngIndexedList list;
    for (int v : {5, 2, 9, 1}) list.AddEntry(&v, sizeof(v));
    // The comparator gets sort pointers, not entry data, so each must go through
    // EngIndexedList_GetDataFromSortPointer first. Subtracting is enough here because such small
    // values can't overflow an int.
    list.Sort([](const void* a, const void* b) {
        int x = *static_cast<int*>(EngIndexedList_GetDataFromSortPointer(a, 1));
        int y = *static_cast<int*>(EngIndexedList_GetDataFromSortPointer(b, 1));
        return x - y;
    });
    const int want[] = {1, 2, 5, 9};
    for (int i = 0; i < 4; i++) EXPECT_EQ(*static_cast<int*>(list.GetEntryData(i, nullptr)), want[i]);
    int nine = 9, index = -1, out = 0;
    EXPECT_EQ(list.DoesEntryDataExist(&nine, sizeof(nine), &index), 1);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(list.CopyEntryData(2, 0, &out), 1);
    EXPECT_EQ(out, 5);
}

TEST(EngMemory, AllocatesAndReallocates) {
    EngMemory<double> never("rec", 0, ENG_MEMORY_NO_CLEAR, ENG_MEMORY_NO_SHOW_DEBUG, ENG_MEMORY_NO_EXIT_ON_ERROR);
    DebugClearLog();
    EXPECT_EQ(never.GetData(ENG_MEMORY_NO_EXIT_ON_ERROR), nullptr);
    EXPECT_TRUE(datatest::Logged("(rec) No data"));
    EXPECT_EQ(never.Alloc(0, ENG_MEMORY_CLEAR, ENG_MEMORY_NO_EXIT_ON_ERROR), 1);
    EXPECT_EQ(never.GetCount(), 1u);

    EngMemory<int> mem(nullptr, 8, ENG_MEMORY_CLEAR, ENG_MEMORY_NO_SHOW_DEBUG, ENG_MEMORY_NO_EXIT_ON_ERROR);
    for (int i = 0; i < 8; i++) EXPECT_EQ(mem.GetData(ENG_MEMORY_NO_EXIT_ON_ERROR)[i], 0);
    // A count of 0 repeats the current count, so 8 items are allocated again after the old block
    // is freed.
    EXPECT_EQ(mem.Alloc(0, ENG_MEMORY_NO_CLEAR, ENG_MEMORY_NO_EXIT_ON_ERROR), 1);
    EXPECT_EQ(mem.GetCount(), 8u);
    EXPECT_TRUE(datatest::Logged("Already alloc'd - freeing..."));
    // Released, it holds nothing until the next allocation, of one item.
    mem.Release();
    EXPECT_FALSE(mem.HasData());
    EXPECT_EQ(mem.GetCount(), 0u);
    EXPECT_EQ(mem.Alloc(0, ENG_MEMORY_NO_CLEAR, ENG_MEMORY_NO_EXIT_ON_ERROR), 1);
    EXPECT_TRUE(mem.HasData());
    EXPECT_EQ(mem.GetCount(), 1u);
}

TEST(EngMemTraverse, ReadsAndWritesWithinTheBlock) {
    unsigned char block[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    EngMemTraverse reader(sizeof(block), block);
    // The eight bytes hold two little-endian ints, 1 and 2. The third read fails and leaves the
    // position at 8, so Finished still succeeds.
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(reader.GetEInt(&a), 1);
    EXPECT_EQ(reader.GetEInt(&b), 1);
    DebugClearLog();
    EXPECT_EQ(reader.GetEInt(&c), 0);
    EXPECT_TRUE(datatest::Logged("Overflow."));
    EXPECT_EQ(reader.GetPosition(), 8u);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(reader.Finished(), 1);

    EngMemTraverse partial(sizeof(block), block);
    char ch;
    for (int i = 0; i < 7; i++) partial.GetChar(&ch);
    EXPECT_EQ(partial.Finished(), 0);
    EXPECT_TRUE(datatest::Logged("Total size [8] was not traversed [7]."));

    // Without a block of the caller's, the writer allocates its own 6 bytes. The float takes 4;
    // "xyz" needs 3 of the remaining 2 and is refused without moving the position, so "xy" then
    // fits exactly.
    EngMemTraverse writer(6, nullptr);
    float f = 1.5f;
    EXPECT_EQ(writer.Set(&f, sizeof(f)), 1);
    EXPECT_EQ(writer.Set("xyz", 3), 0);  // would pass the end
    EXPECT_EQ(writer.Set("xy", 2), 1);
    EXPECT_EQ(writer.Finished(), 1);
    EXPECT_EQ(writer.Set("x", 1), 0);  // the owned block is gone
    EXPECT_TRUE(datatest::Logged("No ptr"));

    EngMemTraverse empty(0, nullptr);
    EXPECT_TRUE(datatest::Logged("No size."));
}
