// A small structure tree with clip files for the search tests. In pre-order:
//   Texte (profile, info "Sammlung")
//     Adressen (folder, info "Kunden & Lieferanten")
//       Tel (clip 1)
//     Archiv (folder, collapsed)
//       Telefonliste (clip 2)
//     Notiz (clip 3)
//   Zweites (profile)
//     Übersicht (clip 4)
// Clip files are written only where a test gives records.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "options/modOption.h"
#include "support/ClipFileBytes.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "tree/CTreeViewEx.h"
#include "tree/modProfile.h"

namespace searchtest {

struct SearchTree {
    testing_support::TestDesktop desktop;
    testing_support::TempDir dir;
    testing_support::TempDir dir2;
    TreeNodes nodes;
    CTreeViewEx tv;
    TreeNodePtr Texte, Adressen, Tel, Archiv, Telefonliste, Notiz, Zweites, Uebersicht;

    SearchTree()
    {
        SetDefaultSearchOptions();
        tv.Init(&nodes);
        Texte = add(nullptr, "Texte", BuildProfileTag(4, dir.str(), false, "Sammlung"));
        Adressen = add(Texte, "Adressen", "S&Kunden & Lieferanten");
        Tel = add(Adressen, "Tel", BuildClipTag(1, 0, "01.02.2024 10:00:00", ""));
        Archiv = add(Texte, "Archiv", "S&");
        Telefonliste = add(Archiv, "Telefonliste", BuildClipTag(2, 0, "01.02.2024 10:00:01", "alt"));
        Notiz = add(Texte, "Notiz", BuildClipTag(3, 0, "01.02.2024 10:00:02", ""));
        Zweites = add(nullptr, "Zweites", BuildProfileTag(1, dir2.str(), false, ""));
        Uebersicht = add(Zweites, "Übersicht", BuildClipTag(1, 0, "01.02.2024 10:00:03", ""));
        Texte->SetExpanded(true);
        Adressen->SetExpanded(true);
        Archiv->SetExpanded(false);
        Zweites->SetExpanded(true);
    }

    TreeNodePtr add(const TreeNodePtr& parent, const std::string& text, const std::string& tag)
    {
        TreeNodePtr n = parent ? nodes.Add(parent, TreeRelation::Child, text) : nodes.Add(text);
        n->Tag = tag;
        return n;
    }

    // Writes the clip file of the clip and sets its format count.
    void SetContent(const TreeNodePtr& clip, const std::vector<testing_support::Rec>& records)
    {
        std::int32_t number = 0;
        std::int16_t count = 0;
        std::string time, info;
        ParseClipTag(clip->Tag, number, count, time, info);
        const bool second = GetProfileNode(clip, false) == Zweites;
        (second ? dir2 : dir).write("C" + std::to_string(number) + ".zvc", testing_support::Records(records));
        clip->Tag = BuildClipTag(number, static_cast<std::int16_t>(records.size()), time, info);
    }

    TreeNodePtr byName(const std::string& name) const
    {
        for (std::int32_t i = 1; i <= nodes.SlotCount(); ++i)
            if (TreeNodePtr n = nodes.Item(i); n && n->Text() == name)
                return n;
        return nullptr;
    }
};

} // namespace searchtest
