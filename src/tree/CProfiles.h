// The list of profiles: name and directory of each, its node in the tree and whether its tree
// must be saved. Kept in the settings store, section "Profiles".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tree/ProfileClipRules.h"
#include "tree/TreeFileRecord.h"
#include "tree/TreeNode.h"

class CProfile {
public:
    std::string Name;      // "" for imported profiles and profiles made from a template
    std::string Directory; // as stored; the key of the entry is its upper-case form
    bool Changed = false;
    TreeNodePtr Node;
    ProfileClipRules Rules; // stored as "MaxClips" + i and "JoinEqual" + i, only when set
    TreeFileRecord TreeFile; // the tree file as loaded or last saved (not stored)
};

using CProfilePtr = std::shared_ptr<CProfile>;

class CProfiles {
public:
    // Appends an entry; none when an entry with the same directory (letter case aside) exists.
    CProfilePtr Add(const std::string& name, const std::string& directory, bool changed, const TreeNodePtr& node);
    CProfilePtr Item(std::int32_t position) const; // 1-based
    CProfilePtr Item(const std::string& key) const; // the directory in any letter case
    std::int32_t Count() const { return static_cast<std::int32_t>(entries.size()); }
    bool Remove(std::int32_t position);
    bool Remove(const std::string& key);
    void Clear() { entries.clear(); }

    std::vector<CProfilePtr>::const_iterator begin() const { return entries.begin(); }
    std::vector<CProfilePtr>::const_iterator end() const { return entries.end(); }

    void LoadRegistry();
    // Profiles another program added to the stored list since it was read here are kept.
    void SaveRegistry() const;
    std::int32_t SearchDir(const std::string& directory) const; // 1-based; 0 when not listed
    CProfilePtr GetProfile(const std::string& directory) const;

private:
    struct Listed {
        std::string name;
        std::string directory;
        ProfileClipRules rules;
        bool operator==(const Listed&) const = default;
    };
    static std::vector<Listed> ReadStoredList();

    std::vector<CProfilePtr> entries;
    // The list in the store as last read or written here; none before either.
    mutable std::optional<std::vector<Listed>> seen;
};

// The upper-case form under which directories are keyed and compared.
std::string ProfileKey(const std::string& directory);

extern CProfiles gProfiles;

// Start-up steps: an empty list, then the list from the settings store.
void InitProfiles();
void LoadProfileRegistry();
