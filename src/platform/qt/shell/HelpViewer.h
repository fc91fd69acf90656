// The help window of the program: the topics are HTML files named by their context numbers
// (<context>.html) beside a contents page (index.html), all in one help directory.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

class QLineEdit;
class QListWidget;
class QSplitter;
class QTextBrowser;

namespace platform
{

class HelpViewer final : public QWidget
{
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Each shows the window and returns true, or returns false (nothing shown) when the topic
    // is missing.
    bool showContext(const QString& helpDirectory, std::uint32_t context);
    bool showContents(const QString& helpDirectory);
    // The keyword search over the topics' titles, starting with an empty keyword.
    bool showSearch(const QString& helpDirectory);
    // The window help was asked for from: the help window stays in front of it (the window
    // manager keeps a transient window above its parent, also above one kept above all others).
    void setOwner(QWidget* owner);

    struct Topic {
        QString title;
        QString file; // absolute path
    };
    // Every topic of the directory with its title, sorted by title; keyword "" gives them all.
    static std::vector<Topic> FindTopics(const QString& helpDirectory, const QString& keyword);

    QTextBrowser* browser() const { return view; }
    QLineEdit* searchField() const { return keyword; }
    QListWidget* searchResults() const { return results; }

private:
    bool openFile(const QString& file);
    void setDirectory(const QString& helpDirectory);
    void refreshResults();
    void present();

    QString directory;
    QSplitter* splitter = nullptr;
    QWidget* searchPane = nullptr;
    QLineEdit* keyword = nullptr;
    QListWidget* results = nullptr;
    QTextBrowser* view = nullptr;
};

} // namespace platform
