#include "engine/core/MethodTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hg::engine::internMethod;

// A name is found again by where its text lies; a literal's text is not read again, any other is.
TEST(MethodNames, ATextChangedInPlaceIsANewNameAndALiteralKeepsItsOwn) {
    const auto literal = internMethod("OnHitLeft");
    EXPECT_EQ(internMethod("OnHitLeft"), literal);
    std::string text = "OnHitLeft";
    EXPECT_EQ(internMethod(text), literal) << "the same name wherever its text lies";
    text.replace(5, 4, "Rght"); // the same length in the same buffer
    const auto other = internMethod(text);
    EXPECT_NE(other, literal) << "a different text at the address of the one before";
    EXPECT_EQ(hg::engine::methodName(other), "OnHitRght");
    EXPECT_EQ(internMethod("OnHitLeft"), literal);
}

} // namespace
