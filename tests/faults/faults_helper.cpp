// Helper of the fault tests, run as a child process.
//   faults_helper saves FILE TOTAL   grows a profile tree by one clip per save, saving the tree file
//                                    after each, until it holds TOTAL clips; prints the clip count
//                                    after each completed save. Continues a tree file left by an
//                                    earlier (killed) run.
//   faults_helper formatsets FILE    writes the default format-set table as a format-set file, over
//                                    the one there as loaded first (the program saves over no
//                                    file it has not seen).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/modMain.h"
#include "formatsets/modFormatSet.h"
#include "tree/CTreeViewEx.h"
#include "tree/TreeNodes.h"
#include "tree/modProfile.h"

namespace {

int Saves(const std::string& file, int total)
{
    TreeNodes nodes;
    CTreeViewEx tree;
    tree.Init(&nodes);
    TreeNodePtr root;
    if (FileExists(file)) {
        if (!tree.LoadDataFromFile(file) || !(root = tree.BuildSubTreeFromData(nullptr))) {
            std::fprintf(stderr, "the tree file left by the last run does not load\n");
            return 2;
        }
        tree.ReleaseData();
    } else {
        root = nodes.Add("Profil", std::string(kImageProfile));
        root->Tag = BuildProfileTag(1, "/tmp/profil/", false, "");
    }
    for (int clips = nodes.Count() - 1; clips < total;) {
        ++clips;
        TreeNodePtr clip = nodes.Add(root, TreeRelation::Child, "Clip " + std::to_string(clips), kImageClip);
        // Some bulk per node so that a save takes long enough to be caught in the middle.
        clip->Tag = BuildClipTag(clips, 1, "01.02.2024 10:20:30", std::string(200, 'x'));
        if (!tree.BuildTreeData(root) || !tree.SaveDataToFile(file)) {
            std::fprintf(stderr, "save %d failed\n", clips);
            return 3;
        }
        tree.ReleaseData();
        std::printf("%d\n", clips);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "saves" && argc == 4)
        return Saves(argv[2], std::atoi(argv[3]));
    if (command == "formatsets" && argc == 3) {
        gFormatSetFile = argv[2];
        LoadFormatSets();
        CreateDefaultFormatSets();
        return SaveFormatSets() ? 0 : 3;
    }
    std::fprintf(stderr, "usage: faults_helper saves FILE TOTAL | formatsets FILE\n");
    return 1;
}
