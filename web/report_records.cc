/*
 * Turns the run's structures into flat strings: enumerators become fixed words, numbers become
 * text, and the fields are joined in an order that is part of the format. Each record function
 * starts its string with the first field and lets addFields append the rest, every one behind a
 * separator. Position alone tells a reader what a field means, so an absent value still takes its
 * place as an empty field. Adding, removing or moving a field therefore has to be matched by
 * whoever reads the record and by the expected strings in the tests.
 */
#include "report_records.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "run/io/format.h"

namespace wvp {
namespace {

// Fields are joined without any escaping, so a text that held this byte would shift every field
// after it.
constexpr char kSeparator = '\x1f';

// None leaves the switch and shares the final return with any value outside the enumerators.
// Without a default label, compilers can warn when a new enumerator has no word; the word
// functions below follow the same pattern.
std::string_view topicWord(InputTopic topic) {
  switch (topic) {
    case InputTopic::Switch:
      return "switch";
    case InputTopic::SolarPlants:
      return "solar";
    case InputTopic::OreMines:
      return "ore";
    case InputTopic::SiliconMines:
      return "silicon";
    case InputTopic::Level1:
      return "level1";
    case InputTopic::Level2:
      return "level2";
    case InputTopic::SpecialFactories:
      return "special";
    case InputTopic::Level3:
      return "level3";
    case InputTopic::CrystalRace:
      return "crystal";
    case InputTopic::ManualValues:
      return "manual";
    case InputTopic::None:
      break;
  }
  return "none";
}

std::string_view sectionWord(ResultSection section) {
  switch (section) {
    case ResultSection::SolarPlants:
      return "solar";
    case ResultSection::CrystalFactories:
      return "crystal";
    case ResultSection::FoodChains:
      return "chains";
    case ResultSection::Mines:
      break;
  }
  return "mines";
}

std::string_view kindWord(ResultKind kind) {
  switch (kind) {
    case ResultKind::Plants:
      return "plants";
    case ResultKind::SpareEnergy:
      return "spare";
    case ResultKind::Error:
      return "error";
    case ResultKind::Yields:
      return "yields";
    case ResultKind::NoDemand:
      break;
  }
  return "none";
}

// Tests whether a value is present, not whether it is nonzero, so a count of 0 gives "0" and only
// an absent one gives an empty text.
std::string number(const std::optional<int32_t>& value) {
  return value ? std::to_string(*value) : std::string();
}

// Whole numbers as such, other reals with the 17 significant digits that always read back as
// the same double, so that the page holds the core's value.
std::string real(double value) {
  // The longest result is a sign, 17 digits, a point and an exponent such as e-308, 24 characters
  // plus the terminator.
  char text[32];
  // Below 2^53 a whole number has at most 16 digits. Without that bound "%.0f" would spell out
  // 1e300 in 301 digits and snprintf would cut it off. Infinity and NaN fail this test and go
  // through "%.17g".
  const bool whole = std::trunc(value) == value && std::fabs(value) < 0x1p53;
  std::snprintf(text, sizeof text, whole ? "%.0f" : "%.17g", value);
  return text;
}

std::string_view goodWord(Good good) {
  switch (good) {
    case Good::EnergyCells:
      return "Energiezellen";
    case Good::Crystals:
      return "Kristalle";
    case Good::Food:
      return "Nahrung";
    case Good::Ore:
      return "Erz";
    case Good::Silicon:
      break;
  }
  return "Silizium";
}

std::string_view heldWord(Held held) {
  switch (held) {
    case Held::Int32:
      return "i";
    case Held::Double:
      return "d";
    case Held::Float:
      break;
  }
  return "f";
}

std::string_view madeWord(Made made) {
  switch (made) {
    case Made::Value:
      return "value";
    case Made::Product:
      return "product";
    case Made::Sum:
      return "sum";
    case Made::Sizes:
      break;
  }
  return "sizes";
}

// The separator goes before each field, so the record must already hold its first field. The views
// need to last only for the call, since their bytes are copied.
void addFields(std::string& record, std::initializer_list<std::string_view> fields) {
  for (const std::string_view field : fields) {
    record += kSeparator;
    record += field;
  }
}

}  // namespace

std::string groupRecord(const InputGroup& group) {
  std::string_view based;
  // Stays empty for every other topic, whatever siliconBased holds.
  if (group.topic == InputTopic::Level3) based = group.siliconBased ? "si" : "erz";
  std::string record(topicWord(group.topic));
  const std::string computed = group.hasComputed ? format("%.0f", group.computed) : std::string();
  addFields(record, {group.race, based, computed});
  return record;
}

std::string lineRecord(const ResultLine& line) {
  // A zero character means no surplus letter; copied as it is, it would put a NUL byte into the
  // record.
  const std::string surplus = line.surplus == '\0' ? std::string() : std::string(1, line.surplus);
  const std::string fields[] = {number(line.xl), number(line.l), number(line.m), surplus,
                                number(line.energyUnits)};
  std::string record(sectionWord(line.section));
  addFields(record,
            {kindWord(line.kind), line.label, fields[0], fields[1], fields[2], fields[3], fields[4],
             line.critical, line.sufficient, line.recommended, line.text, line.id});
  return record;
}

std::string flowRecord(const Flow& flow) {
  std::string marks;
  // The order of these tests fixes the order of the letters: a flow with all three marks gives
  // "wmr".
  if (flow.wrapped) marks += 'w';
  if (flow.manual) marks += 'm';
  if (flow.rounded) marks += 'r';
  const std::string amount = flow.amount ? real(*flow.amount) : std::string();
  const std::string factor = real(flow.factor);
  std::string record = flowId(flow);
  addFields(record, {flow.source, flow.target, goodWord(flow.good), heldWord(flow.held), amount,
                     madeWord(flow.made), factor, marks});
  // Terms follow the nine fixed fields in pairs, so the record's length varies; with no terms it
  // ends at the marks.
  for (const FlowTerm& term : flow.terms) addFields(record, {term.of, real(term.value)});
  return record;
}

std::string enteredRecord(const EnteredCounts& counts) {
  std::string record(counts.group);
  addFields(record, {number(counts.m), number(counts.l), number(counts.xl)});
  return record;
}

}  // namespace wvp
