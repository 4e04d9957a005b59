#include "core/App.h"
#include "core/StartUp.h"
#include "prefs/PreferencesModule.h"
#include "support/TestRuntime.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// Counts every allocation of this test program, so that the sampling path can be shown to
// allocate nothing while the pointer rests.
namespace {
std::atomic<long> allocations{0};
} // namespace

namespace {
void* countedAllocation(std::size_t size) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
} // namespace

// Every plain form, so that each allocation is freed by its own kind.
void* operator new(std::size_t size) {
    if (void* memory = countedAllocation(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return countedAllocation(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept {
    std::free(memory);
}

namespace {

TEST(OdometerStepAllocationTest, APointerAtRestCostsNoAllocationAndNoText) {
    TestRuntime test;
    NewAppInstance();
    app().centimetersOrInchesPerPixelWidth_ = 0.025;
    app().centimetersOrInchesPerPixelHeight_ = 0.03125;
    test.desktop().pointer = {400, 300};
    app().updateStatusItem();
    const double total = PreferencesModule::distance_;
    const int lookups = test.desktop().textLookups;

    const long before = allocations.load();
    for (int i = 0; i < 100; ++i) {
        app().updateStatusItem();
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(test.desktop().textLookups.load(), lookups);
    EXPECT_DOUBLE_EQ(PreferencesModule::distance_, total);
}

} // namespace
