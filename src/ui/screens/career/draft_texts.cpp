/*
 * Appends a draft's two texts to a caller's column, each as a bold heading followed by a label
 * whose text can be selected.
 */
#include "screens/career/draft_texts.h"

#include "screens/career/career_look.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// Both selection flags are set, so the text can be marked and copied with the mouse or the
// keyboard.
QLabel* selectable(const QString& text, const QString& objectName) {
    QLabel* label = careerLabel(text, 14);
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

} // namespace

// Widgets go to the end of the column, so what the caller adds later, such as a notice, appears
// under the letter.
void addDraftTexts(QVBoxLayout* column, const ApplicationDraft& draft) {
    column->addWidget(careerLabel(u"Акцент резюме"_s, 14, QFont::Bold));
    column->addWidget(selectable(draft.resumeFocus, u"draftResumeFocus"_s));
    column->addWidget(careerLabel(u"Сопроводительное письмо"_s, 14, QFont::Bold));
    column->addWidget(selectable(draft.coverLetter, u"draftCoverLetter"_s));
}

} // namespace mirava
