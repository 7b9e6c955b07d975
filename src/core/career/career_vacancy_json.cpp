/*
 * Maps a vacancy between JSON and CareerVacancy. One reader serves both the service's list and
 * stored records, so the writer repeats the nesting the reader expects for employer, area, snippet
 * and salary. Members are looked up as pointers into the parsed object, with null for a missing
 * key, and the helpers turn what they find into texts, a salary label and whole-number bounds.
 */
#include "career/career_vacancy_json.h"

#include "career/career_numbers.h"
#include "net/json_text.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

namespace mirava {
namespace {

using Json = nlohmann::ordered_json;

const QString untitled = QStringLiteral("Вакансия");
const QString salaryUnknown = QStringLiteral("Зарплата не указана");
const QString writtenCurrency = QStringLiteral("RUR");

// The pointer refers into the given object and is valid only while that object lives unchanged.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A missing key and an explicit JSON null count alike, so a salary with "from" null and "to" 90000
// has only an upper bound.
bool isAbsent(const Json* value) {
    return value == nullptr || value->is_null();
}

// The "name" of a member that is an object; "" otherwise.
QString nameOf(const Json& object, const char* key) {
    const Json* inner = member(object, key);
    return inner && inner->is_object() ? jsonTextMember(*inner, "name") : QString();
}

// Cuts each run from an opening angle bracket to the next closing one, brackets included; an
// opening bracket that is never closed stays. The static pattern is built once and reused by later
// calls.
QString withoutTags(QString text) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return text.remove(tag);
}

QString snippetText(const Json& object, const char* key) {
    const Json* snippet = member(object, "snippet");
    return snippet && snippet->is_object() ? withoutTags(jsonTextMember(*snippet, key)) : QString();
}

// The label built from the bounds as they arrived, before any rounding.
QString salaryLabelOf(const Json* from, const Json* to, const QString& currency) {
    // The absence tests come before the formatting because the lines below dereference the
    // pointers.
    if (isAbsent(from) && isAbsent(to))
        return salaryUnknown;
    if (isAbsent(from))
        return u"до " % jsonTextForm(*to) % u' ' % currency;
    if (isAbsent(to))
        return u"от " % jsonTextForm(*from) % u' ' % currency;
    // Both bounds are present here: 100000 and 150000 with the currency RUR give "100000–150000
    // RUR".
    return jsonTextForm(*from) % u'\u2013' % jsonTextForm(*to) % u' ' % currency;
}

std::optional<qint64> boundOf(const Json* value) {
    if (isAbsent(value))
        return std::nullopt;
    // In nlohmann::json is_number_integer is true for unsigned values too, so this test must come
    // first. Otherwise a number above the qint64 maximum would go through the plain conversion
    // below and skip integerWithinRange.
    if (value->is_number_unsigned())
        return integerWithinRange(value->get<std::uint64_t>());
    if (value->is_number_integer())
        return value->get<qint64>();
    if (value->is_number_float())
        return roundedToInteger(value->get<double>());
    // Other kinds of value are parsed from their text form, such as the string "90000".
    return parseDecimalInteger(jsonTextForm(*value));
}

// An unset bound is written as null, which isAbsent reads back as no bound.
Json boundJson(const std::optional<qint64>& bound) {
    return bound ? Json(*bound) : Json(nullptr);
}

} // namespace

CareerVacancy careerVacancyFromJson(const Json& object) {
    CareerVacancy vacancy;
    vacancy.id = jsonTextMember(object, "id");
    vacancy.title = jsonTextMember(object, "name", untitled);
    vacancy.employer = nameOf(object, "employer");
    vacancy.alternateUrl = jsonTextMember(object, "alternate_url");
    vacancy.area = nameOf(object, "area");
    vacancy.requirement = snippetText(object, "requirement");
    vacancy.responsibility = snippetText(object, "responsibility");
    const Json* salary = member(object, "salary");
    // A salary object takes precedence: the label is rebuilt from its bounds, and "salary_label"
    // is read only when there is no such object.
    if (salary && salary->is_object()) {
        const Json* from = member(*salary, "from");
        const Json* to = member(*salary, "to");
        vacancy.salaryLabel = salaryLabelOf(from, to, jsonTextMember(*salary, "currency"));
        vacancy.salaryFrom = boundOf(from);
        vacancy.salaryTo = boundOf(to);
    } else {
        const QString label = jsonTextMember(object, "salary_label");
        vacancy.salaryLabel = label.isEmpty() ? salaryUnknown : label;
    }
    return vacancy;
}

Json careerVacancyToJson(const CareerVacancy& vacancy) {
    Json object = Json::object();
    object["id"] = vacancy.id.toStdString();
    object["name"] = vacancy.title.toStdString();
    object["employer"] = Json{{"name", vacancy.employer.toStdString()}};
    object["alternate_url"] = vacancy.alternateUrl.toStdString();
    object["area"] = Json{{"name", vacancy.area.toStdString()}};
    Json snippet = Json::object();
    snippet["requirement"] = vacancy.requirement.toStdString();
    snippet["responsibility"] = vacancy.responsibility.toStdString();
    object["snippet"] = std::move(snippet);
    object["salary_label"] = vacancy.salaryLabel.toStdString();
    // With neither bound set the salary member is left out, which sends the reader to
    // "salary_label" and so keeps the label.
    if (vacancy.salaryFrom || vacancy.salaryTo) {
        Json salary = Json::object();
        salary["from"] = boundJson(vacancy.salaryFrom);
        salary["to"] = boundJson(vacancy.salaryTo);
        salary["currency"] = writtenCurrency.toStdString();
        object["salary"] = std::move(salary);
    }
    return object;
}

} // namespace mirava
