// Build tool: turns the readable template descriptions (resources/templates/*.txt) into the
// profile tree files delivered in Templates/, written by the program's own tree-file writer.
//
// Description format, UTF-8, one node per line:
//   Name | Info
// Two blanks of indentation per level; the single line without indentation is the profile node,
// every other line a folder. "\n" in an Info stands for a line break. Blank lines and lines whose
// first non-blank character is "#" are ignored.
//
// Usage: make_templates <description.txt> <output.zvp>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tree/CTreeViewEx.h"
#include "tree/TreeData.h"
#include "tree/TreeNodes.h"
#include "tree/modProfile.h"

namespace
{

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string UnescapeInfo(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool Fail(const std::string& file, int line, const std::string& what)
{
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, what.c_str());
    return false;
}

bool BuildTree(const std::string& file, TreeNodes& nodes, TreeNodePtr& root)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(file, 0, "cannot open");
    std::string line;
    int number = 0;
    TreeNodePtr last;
    int lastDepth = -1;
    while (std::getline(in, line)) {
        ++number;
        const std::string content = Trim(line);
        if (content.empty() || content.front() == '#') continue;
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent % 2 != 0 || line[indent] == '\t') return Fail(file, number, "indent by two blanks per level");
        const int depth = static_cast<int>(indent / 2);
        const std::size_t bar = content.find('|');
        const std::string name = Trim(content.substr(0, bar));
        const std::string info = bar == std::string::npos ? "" : UnescapeInfo(Trim(content.substr(bar + 1)));
        if (name.empty()) return Fail(file, number, "node without a name");
        if (depth == 0) {
            if (root) return Fail(file, number, "a second profile node");
            root = nodes.Add(name, kImageProfile);
            // A template is bound to no directory; the program sets it when it copies the file.
            root->Tag = BuildProfileTag(0, "/", true, info);
            root->SetExpanded(true);
        } else {
            if (!last || depth > lastDepth + 1) return Fail(file, number, "depth jumps by more than one level");
            TreeNodePtr parent = last;
            for (int d = lastDepth; d >= depth; --d) parent = parent->Parent();
            last = nodes.Add(parent, TreeRelation::Child, name, kImageStructure);
            last->Tag = "S&" + info;
            lastDepth = depth;
            continue;
        }
        last = root;
        lastDepth = 0;
    }
    if (!root) return Fail(file, number, "no profile node");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_templates <description.txt> <output.zvp>\n");
        return 2;
    }
    TreeNodes nodes;
    CTreeViewEx tree;
    tree.Init(&nodes);
    TreeNodePtr root;
    if (!BuildTree(argv[1], nodes, root)) return 1;
    if (!tree.BuildTreeData(root)) {
        std::fprintf(stderr, "%s: the tree cannot be collected\n", argv[1]);
        return 1;
    }
    std::string bytes;
    TreeFileError error;
    if (!EncodeTreeData(tree.TreeData, bytes, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.description.c_str());
        return 1;
    }
    // Delivered data, readable by every user of an installed program; the program's copy of a
    // template in a profile directory is made private by the copy itself.
    const std::string target = argv[2];
    const std::string partial = target + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", partial.c_str());
            std::remove(partial.c_str());
            return 1;
        }
    }
    if (std::rename(partial.c_str(), target.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot rename\n", target.c_str());
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
