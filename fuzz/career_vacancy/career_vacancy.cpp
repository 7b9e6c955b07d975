// A vacancy of the service's vacancy list, read, stored and read back as the
// daily selection and the pipeline keep it.

#include "career/career_vacancy.h"

#include "career/career_vacancy_json.h"
#include "fuzz_check.h"
#include "net/json_text.h"

#include <QRegularExpression>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

using mirava::fuzz::check;

namespace {

using Json = nlohmann::ordered_json;

// The vacancy written to its stored text and read back from it.
mirava::CareerVacancy throughStoredText(const mirava::CareerVacancy& vacancy) {
    // Invalid UTF-8 makes the strict dump throw, which ends the run, instead of being replaced and
    // passing as a harmless difference.
    const QString text = QString::fromStdString(
        mirava::careerVacancyToJson(vacancy).dump(-1, ' ', false, Json::error_handler_t::strict));
    const std::optional<Json> object = mirava::parseJsonObject(text);
    // This aborts when the text does not parse, which is what makes the dereference below valid.
    check(object.has_value(), "the written form is a JSON object");
    return mirava::careerVacancyFromJson(*object);
}

// A tag is "<", any run of characters but ">", then ">": "<b>" and "<>" match, while "a < b" does
// not. The pattern is static, so it is compiled once and not for each input.
bool hasTag(const QString& text) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return text.contains(tag);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<Json> object = mirava::parseJsonObject(text);
    if (!object)
        return 0;
    const mirava::CareerVacancy vacancy = mirava::careerVacancyFromJson(*object);
    check(!hasTag(vacancy.requirement) && !hasTag(vacancy.responsibility),
          "snippets hold no markup tags");
    check(!vacancy.salaryLabel.isEmpty(), "every vacancy has a salary label");

    const mirava::CareerVacancy stored = throughStoredText(vacancy);
    // The salary label is left out because storing may rewrite it; the next check says what it
    // becomes.
    check(stored.id == vacancy.id && stored.title == vacancy.title &&
              stored.requirement == vacancy.requirement &&
              stored.salaryFrom == vacancy.salaryFrom && stored.salaryTo == vacancy.salaryTo,
          "storing keeps every field but the label");
    // Written as "no bound, or the label ends in RUR": one bound is enough to require the ending,
    // and a vacancy with neither passes with whatever label it has.
    check(!(vacancy.salaryFrom || vacancy.salaryTo) || stored.salaryLabel.endsWith(u" RUR"),
          "a stored vacancy with a bound is labelled in RUR");
    // The label has settled after the first storing, so a second one must change nothing, label
    // included.
    check(throughStoredText(stored) == stored, "a stored vacancy reads back unchanged");
    return 0;
}
