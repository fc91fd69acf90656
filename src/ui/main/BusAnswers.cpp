#include "ui/main/BusAnswers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <functional>

#include "clipboard/ClipRecords.h"
#include "tree/modProfile.h"

namespace {

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

void CollectClips(const TreeNodePtr& first, std::vector<TreeNodePtr>& clips)
{
    for (TreeNodePtr node = first; node; node = node->Next()) {
        if (IsClipNode(node))
            clips.push_back(node);
        else
            CollectClips(node->Child(), clips);
    }
}

TreeNodePtr ProfileOf(const TreeNodePtr& node)
{
    TreeNodePtr profile = node;
    while (profile && profile->Parent()) profile = profile->Parent();
    return profile;
}

// The folders between the profile and the clip.
QString FolderPath(const TreeNodePtr& clip)
{
    QStringList folders;
    for (TreeNodePtr node = clip->Parent(); node && node->Parent(); node = node->Parent())
        folders.prepend(Utf8(node->Text()));
    return folders.join(QLatin1Char('/'));
}

QString OneLine(QString text)
{
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
    return text;
}

struct ClipFacts {
    QString profile, folder, name, date;
    std::int32_t number = 0;
    std::vector<ClipRecord> records;
};

ClipFacts FactsOf(const TreeNodePtr& clip, const std::function<std::string(const TreeNodePtr&)>& clipFile)
{
    ClipFacts facts;
    const TreeNodePtr profile = ProfileOf(clip);
    facts.profile = profile ? Utf8(profile->Text()) : QString();
    facts.folder = FolderPath(clip);
    facts.name = Utf8(clip->Text());
    std::int16_t formats = 0;
    std::string time, info;
    ParseClipTag(clip->Tag, facts.number, formats, time, info);
    facts.date = Utf8(time);
    facts.records = ReadClipRecords(clipFile(clip));
    return facts;
}

} // namespace

std::vector<TreeNodePtr> AllClips(const TreeNodes& nodes)
{
    std::vector<TreeNodePtr> clips;
    CollectClips(nodes.Root(), clips);
    return clips;
}

TreeNodePtr FindClipByReference(const TreeNodes& nodes, const QString& reference, const TreeNodePtr& activeContainer)
{
    const qsizetype slash = reference.lastIndexOf(QLatin1Char('/'));
    bool numeric = false;
    const int number = reference.mid(slash + 1).toInt(&numeric);
    if (!numeric || number < 1) return nullptr;
    TreeNodePtr profile;
    if (slash >= 0) {
        const std::string name = reference.left(slash).toStdString();
        for (TreeNodePtr root = nodes.Root(); root && !profile; root = root->Next())
            if (root->Text() == name) profile = root;
    } else {
        profile = activeContainer ? ProfileOf(activeContainer) : nodes.Root();
    }
    if (!profile) return nullptr;
    std::vector<TreeNodePtr> clips;
    CollectClips(profile->Child(), clips);
    for (const TreeNodePtr& clip : clips)
        if (ClipNumberOf(clip->Tag) == number) return clip;
    return nullptr;
}

QString DescribeClips(const std::vector<TreeNodePtr>& clips, bool json,
                      const std::function<std::string(const TreeNodePtr&)>& clipFile,
                      const std::function<ProfileFacts(const TreeNodePtr& profile)>& profileFacts)
{
    if (json) {
        QJsonArray array;
        for (const TreeNodePtr& clip : clips) {
            const ClipFacts facts = FactsOf(clip, clipFile);
            QJsonArray formats;
            for (const ClipRecord& record : facts.records)
                formats.append(QJsonObject{{QStringLiteral("name"), Utf8(record.name)},
                                           {QStringLiteral("size"), static_cast<qint64>(record.size)}});
            const ProfileFacts profile = profileFacts ? profileFacts(ProfileOf(clip)) : ProfileFacts{};
            array.append(QJsonObject{{QStringLiteral("profile"), facts.profile},
                                     {QStringLiteral("folder"), facts.folder},
                                     {QStringLiteral("number"), facts.number},
                                     {QStringLiteral("name"), facts.name},
                                     {QStringLiteral("date"), facts.date},
                                     {QStringLiteral("formats"), formats},
                                     {QStringLiteral("readOnly"), profile.readOnly},
                                     {QStringLiteral("holder"), profile.holder}});
        }
        return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
    }
    QString lines;
    for (const TreeNodePtr& clip : clips) {
        const ClipFacts facts = FactsOf(clip, clipFile);
        QStringList formats;
        for (const ClipRecord& record : facts.records)
            formats << Utf8(record.name) + QLatin1Char(' ') + QString::number(record.size);
        lines += OneLine(facts.profile) + QLatin1Char('/') + QString::number(facts.number) + QLatin1Char('\t') +
                 OneLine(facts.name) + QLatin1Char('\t') + facts.date + QLatin1Char('\t') + OneLine(facts.folder) +
                 QLatin1Char('\t') + OneLine(formats.join(QStringLiteral(", "))) + QLatin1Char('\n');
    }
    return lines;
}
