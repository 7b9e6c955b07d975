#pragma once

#include "career/vacancy_stage.h"
#include "theme/icons.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace mirava {

// Colours that carry meaning on the career screen.
namespace career_colors {
inline const QColor strongMatch(0x38, 0x8E, 0x3C);
inline const QColor fairMatch(0xEF, 0x6C, 0x00);
inline const QColor secondary(0x6F, 0x6B, 0x67);
// Secondary text on the dialogs' tinted surface, where the grey above reads
// at only 4.3 : 1; this one keeps 5.3 : 1.
inline const QColor secondaryOnTint(0x61, 0x5D, 0x59);
inline const QColor accent(0x7A, 0x30, 0x45);
} // namespace career_colors

// Green from 70, orange from 45, grey below.
QColor scoreColor(int score);

// Whether the address is a page of Habr Career.
bool isHabrCareerAddress(const QString& address);

theme::Icon stageIcon(VacancyStage stage);

// A wrapping plain-text label in Manrope.
QLabel* careerLabel(const QString& text, int pixelSize, QFont::Weight weight = QFont::Normal,
                    const QColor& color = QColor(0x17, 0x17, 0x17));
void setLabelColor(QLabel* label, const QColor& color);

// The screen's buttons: filled, tonal (light fill) and outlined.
QPushButton* filledButton(const QString& text, QWidget* parent = nullptr);
QPushButton* tonalButton(const QString& text, QWidget* parent = nullptr);
QPushButton* outlinedButton(const QString& text, QWidget* parent = nullptr);

// Gives a dialog's text button the filled look.
void makeFilled(QPushButton* button);
// A vertically scrolling area around a dialog's long content.
QWidget* scrollingContent(QWidget* content, int maxHeight);

// A rounded, thinly bordered box around `content` (the cards of the screen).
QWidget* panel(QWidget* content);

} // namespace mirava
