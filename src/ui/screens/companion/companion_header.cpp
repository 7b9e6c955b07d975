/*
 * Lays out a title over a subtitle with a delete button beside them, and fills all three from
 * plain values. The header keeps no copy of those values: its owner passes the full set to
 * setValues() on each update. A click on the button only emits clearRequested, leaving the
 * deletion to whoever is connected.
 */
#include "screens/companion/companion_header.h"

#include "kit/editorial.h"
#include "kit/icon_button.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

CompanionHeader::CompanionHeader(QWidget* parent)
    : QWidget(parent), m_title(editorial(QString(), 30)), m_subtitle(new QLabel),
      m_delete(new IconButton(theme::Icon::Delete, u"Удалить историю"_s)) {
    setObjectName(u"companionHeader"_s);
    m_title->setObjectName(u"companionTitle"_s);
    m_subtitle->setObjectName(u"companionSubtitle"_s);
    m_subtitle->setWordWrap(true);
    // The subtitle includes the user's name, so plain text keeps characters such as < from being
    // read as markup.
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setFont(theme::manropeFont(14));
    QPalette grey = m_subtitle->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    m_subtitle->setPalette(grey);
    m_delete->setObjectName(u"clearHistoryButton"_s);
    connect(m_delete, &QToolButton::clicked, this, &CompanionHeader::clearRequested);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 16, 12, 8);
    layout->addLayout(texts, 1);
    // Aligned to the top, the button stays level with the title when the subtitle wraps.
    layout->addWidget(m_delete, 0, Qt::AlignTop);
}

// An empty name selects the fallback wording for its own label, independently of the other name.
// While a message is being sent the button stays visible but disabled, so the layout does not
// shift.
void CompanionHeader::setValues(const QString& assistantName, const QString& userName,
                                bool hasMessages, bool sending) {
    m_title->setPlainText(assistantName.isEmpty() ? u"Ассистент"_s : assistantName);
    m_subtitle->setText(userName.isEmpty() ? u"Можно просто рассказать, что происходит"_s
                                           : userName + u", я слушаю"_s);
    m_delete->setVisible(hasMessages);
    m_delete->setEnabled(!sending);
}

} // namespace mirava
