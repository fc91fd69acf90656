// Writes the files the desktop benchmarks start the program with: tree and format-set files through
// the program's own writers, clip files through the tests' writer of clip bytes.
//
//   korbalo_benchfiles formatset FILE NAME KEEP [OTHER ...]
//       the format-set file with one set NAME for the combination KEEP + OTHER...; only KEEP is saved
//   korbalo_benchfiles profiles BASEDIR PROFILES NODES CLIPBYTES
//       PROFILES profile directories BASEDIR/p0 … with NODES nodes in all (folders of 25 clips),
//       each clip a clip file with one record of CLIPBYTES bytes; prints "name<TAB>directory" per profile
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "BenchProfile.h"
#include "app/modMain.h"
#include "formatsets/modFormatSet.h"
#include "support/ClipFileBytes.h"
#include "tree/CTreeViewEx.h"
#include "tree/TreeData.h"
#include "tree/modProfile.h"

namespace {

int FormatSetFile(int argc, char** argv)
{
    if (argc < 5) return 2;
    FormatSetTable table;
    FormatSet set;
    set.Name = argv[3];
    set.Formats.emplace_back(); // entries are 1-based
    for (int i = 4; i < argc; ++i)
        set.Formats.push_back(FormatSetEntry{argv[i], i == 4});
    SortFormatSetEntries(set);
    table.Sets.push_back(std::move(set));
    table.Count = 1;
    table.Sets[1].Key = BuildFormatSetKey(table, 1);
    std::string bytes, error;
    if (!WriteFormatSetTable(table, bytes, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::ofstream(argv[2], std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return 0;
}

// One clip file: one record "application/x-bench" (a registered format) of the given size.
void WriteClipFile(const std::string& path, const std::string& data)
{
    const std::string name = "application/x-bench";
    const std::string head = testing_support::HeadBytes({0xC001, static_cast<testing_support::NameLength>(name.size()),
                                                         name, static_cast<testing_support::DataSize>(data.size())});
    std::ofstream out(path, std::ios::binary);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

int Profiles(int argc, char** argv)
{
    if (argc != 6) return 2;
    const std::string base = AddBackslash(argv[2]);
    const int profiles = std::atoi(argv[3]);
    const int total = std::atoi(argv[4]);
    const std::string data(static_cast<std::size_t>(std::atoll(argv[5])), 'x');
    if (profiles < 1 || total < profiles) return 2;
    int clipTotal = 0;
    for (int p = 0; p < profiles; ++p) {
        const std::string dir = base + "p" + std::to_string(p) + "/";
        std::filesystem::create_directories(dir);
        const int budget = total / profiles + (p < total % profiles ? 1 : 0);
        TreeNodes nodes;
        CTreeViewEx tree;
        tree.Init(&nodes);
        const std::string name = "Profil " + std::to_string(p);
        const TreeNodePtr root = nodes.Add(name, std::string(kImageProfile));
        const int clip = bench::FillProfile(nodes, root, p, budget, [&](int number) {
            WriteClipFile(dir + "C" + std::to_string(number) + ".zvc", data);
        });
        clipTotal += clip;
        root->Tag = BuildProfileTag(clip + 1, dir, false, "");
        if (!tree.BuildTreeData(root) || !tree.SaveDataToFile(dir + kTreeFileName)) {
            std::cerr << "tree file of " << dir << " not written\n";
            return 1;
        }
        std::cout << name << "\t" << dir << "\n";
    }
    std::cerr << clipTotal << " clips\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    const int status = command == "formatset" ? FormatSetFile(argc, argv)
                       : command == "profiles" ? Profiles(argc, argv)
                                               : 2;
    if (status == 2) std::cerr << "usage: see the head of bench/tools/korbalo_benchfiles.cpp\n";
    return status;
}
