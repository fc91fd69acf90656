// A format-set file cut off at any byte: loading it always returns, says why, and leaves the empty
// table that the capture can work with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/modMain.h"
#include "clipboard/CFormat.h"
#include "clipboard/CFormats.h"
#include "formatsets/modFormatSet.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"

namespace {

TEST(TruncatedFormatSets, EveryPrefixLoadsAsAnEmptyTableWithAMessage)
{
    testing_support::TempDir temp;
    testing_support::TestDesktop desktop;
    gFormatSetFile = temp.file("Zorvex.zvf");
    // The file as the program writes it.
    ASSERT_EQ(std::system((std::string(FAULTS_HELPER) + " formatsets " + gFormatSetFile).c_str()), 0);
    const std::string whole = temp.read("Zorvex.zvf");
    ASSERT_GT(whole.size(), 20u);
    ASSERT_TRUE(LoadFormatSets());
    const FormatSetTable complete = gFormatSetTable;
    ASSERT_EQ(complete.Count, 2);

    CFormats text; // what the capture asks the table about
    auto record = std::make_unique<CFormat>();
    record->ID = 1;
    record->Name = "Text";
    text.Add(std::move(record));
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut after " + std::to_string(length) + " of " + std::to_string(whole.size()) + " bytes");
        temp.write("Zorvex.zvf", whole.substr(0, length));
        desktop.shown.clear();
        gFormatSetTable = complete;

        EXPECT_FALSE(LoadFormatSets());

        EXPECT_EQ(gFormatSetTable.Count, 0);
        ASSERT_EQ(gFormatSetTable.Sets.size(), 1u);
        EXPECT_EQ(FindFormatSet(gFormatSetTable, &text), 0);
        EXPECT_FALSE(FormatSetsChanged) << "the damaged file is not overwritten unasked";
        ASSERT_EQ(desktop.shown.size(), 1u);
        EXPECT_FALSE(desktop.shown[0].text.empty());
    }

    temp.write("Zorvex.zvf", whole);
    EXPECT_TRUE(LoadFormatSets());
    EXPECT_EQ(gFormatSetTable.Count, complete.Count);
    EXPECT_EQ(gFormatSetTable.Sets[2].Key, complete.Sets[2].Key);
}

} // namespace
