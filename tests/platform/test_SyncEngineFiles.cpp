// The names a sync engine gives its conflict copies and temporary files, told from ours.
#include <gtest/gtest.h>

#include "platform/SyncEngineFiles.h"

namespace {

struct SyncNameCase {
    const char* name;
    bool syncEngine;   // IsSyncEngineFile
    bool treeConflict; // IsSyncConflictCopyOf(name, "Zorvex.zvp")
};

class SyncEngineName : public ::testing::TestWithParam<SyncNameCase> {};

TEST_P(SyncEngineName, IsToldApart)
{
    EXPECT_EQ(platform::IsSyncEngineFile(GetParam().name), GetParam().syncEngine);
    EXPECT_EQ(platform::IsSyncConflictCopyOf(GetParam().name, "Zorvex.zvp"), GetParam().treeConflict);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SyncEngineName,
    ::testing::Values(SyncNameCase{"C17.zvc", false, false}, SyncNameCase{"Zorvex.zvp", false, false},
                      SyncNameCase{"C17.zvc.geloescht", false, false}, SyncNameCase{"Zorvex.zvp.tmp0", false, false},
                      SyncNameCase{"C17.sync-conflict-20261219-104500-ABCDEFG.zvc", true, false},
                      SyncNameCase{"/home/u/Profil/C17.sync-conflict-20261219-104500-ABCDEFG.zvc", true, false},
                      SyncNameCase{"Zorvex.sync-conflict-20261219-104500-ABCDEFG.zvp", true, true},
                      SyncNameCase{"/p/Zorvex.sync-conflict-20261219-104500-ABCDEFG.zvp", true, true},
                      SyncNameCase{"Zorvex.sync-conflict-20261219-104500-ABCDEFG.zvc", true, false},
                      SyncNameCase{"Zorvex.sync-conflict-20261219-104500-ABCDEFG.zvp.tmp0", true, false},
                      SyncNameCase{"Andere.sync-conflict-20261219-104500-ABCDEFG.zvp", true, false},
                      SyncNameCase{"C17.zvc.sync-conflict-20261219-104500-ABCDEFG.geloescht", true, false},
                      SyncNameCase{".sync-conflict-20261219-104500-ABCDEFG.zvc", false, false},
                      SyncNameCase{".syncthing.C17.zvc.tmp", true, false},
                      SyncNameCase{".syncthing.Zorvex.zvp.tmp", true, false},
                      SyncNameCase{"~syncthing~C17.zvc.tmp", true, false},
                      SyncNameCase{".syncthing..tmp", false, false}, SyncNameCase{".syncthing.C17.zvc", false, false},
                      SyncNameCase{"C17.syncthing.tmp", false, false}));

} // namespace
