#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace mirava {

class EditorialLabel;

// The companion screen's header: the assistant's name (or "Ассистент") in
// the serif face, a line that invites the user to talk and, while there is a
// conversation, the button that deletes it.
class CompanionHeader : public QWidget {
    Q_OBJECT
public:
    explicit CompanionHeader(QWidget* parent = nullptr);

    void setValues(const QString& assistantName, const QString& userName, bool hasMessages,
                   bool sending);

    EditorialLabel* title() const { return m_title; }
    QLabel* subtitle() const { return m_subtitle; }
    QToolButton* deleteButton() const { return m_delete; }

signals:
    void clearRequested();

private:
    EditorialLabel* m_title;
    QLabel* m_subtitle;
    QToolButton* m_delete;
};

} // namespace mirava
