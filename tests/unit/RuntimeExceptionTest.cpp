/*
 * Checks that the runtime's exceptions carry their class name, error number and message. It also
 * checks that they record a readable call stack that starts at the throwing function.
 */
#include "platform/IllegalCastException.h"
#include "platform/NilObjectException.h"

#include <gtest/gtest.h>
#include <string>

namespace runtime_exception_test {
// Not inlined and not internal, so that it stands in the stack under its own name.
[[gnu::noinline]] void failWhileSampling() {
    throw platform::NilObjectException("No pointer", 7);
}
} // namespace runtime_exception_test

namespace {

using runtime_exception_test::failWhileSampling;

TEST(RuntimeExceptionTest, CarriesClassNameNumberAndMessage) {
    try {
        failWhileSampling();
        FAIL() << "nothing was thrown";
    } catch (const platform::RuntimeException& error) {
        EXPECT_EQ(error.ClassName(), "platform::NilObjectException");
        EXPECT_EQ(error.ErrorNumber(), 7);
        EXPECT_EQ(error.Message(), "No pointer");
        EXPECT_STREQ(error.what(), "No pointer");
    }
}

TEST(RuntimeExceptionTest, StackStartsWhereTheExceptionWasThrownAndIsReadable) {
    try {
        failWhileSampling();
        FAIL() << "nothing was thrown";
    } catch (const platform::RuntimeException& error) {
        ASSERT_FALSE(error.Stack().empty());
        // The first entry must start with the demangled name of the function that threw, so no
        // frame above it is listed.
        EXPECT_EQ(error.Stack().front().rfind("runtime_exception_test::failWhileSampling()", 0), 0U)
            << error.Stack().front();
        for (const std::string& entry : error.Stack()) {
            // Itanium-mangled C++ names begin with _Z, and no entry may still be in that form.
            EXPECT_EQ(entry.rfind("_Z", 0), std::string::npos) << "mangled: " << entry;
        }
    }
}

TEST(RuntimeExceptionTest, SubclassesNameThemselves) {
    // The class name comes from the subclass actually built, not from the base class.
    const platform::IllegalCastException cast("not an App");
    EXPECT_EQ(cast.ClassName(), "platform::IllegalCastException");
}

} // namespace
