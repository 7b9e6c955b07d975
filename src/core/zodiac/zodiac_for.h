#pragma once

#include <QString>

namespace mirava {

// The sign id of a birthday given as month (1..12) and day (1..31). Every
// range is inclusive at both ends; days from 19 February to 20 March, and any
// month or day out of range, give "pisces".
QString zodiacFor(int month, int day);

} // namespace mirava
