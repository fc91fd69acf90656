// A notice across the window that shows its text whole, wrapped to the width it is given, until
// the user closes it. Showing it never takes the focus from where the user types.
#pragma once

#include <QFrame>
#include <QString>

class QLabel;

class InfoBar final : public QFrame {
    Q_OBJECT

public:
    explicit InfoBar(QWidget* parent = nullptr);

    // Shows the text (plain text, never rich text).
    void ShowText(const QString& text);
    QString Text() const;
    // The height the whole text needs at that width, in pixels.
    int HeightFor(int width) const;

signals:
    void closed(); // the user closed the bar; it is hidden already

private:
    QLabel* message = nullptr;
};
