/*
 * Updates a label after comparing with the plain text it holds.
 */
#include "screens/today/headline.h"

#include "kit/editorial.h"

namespace mirava {

void setHeadline(EditorialLabel* label, const QString& text) {
    if (label->plainText() != text)
        label->setPlainText(text);
}

} // namespace mirava
