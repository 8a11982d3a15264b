// The bridge's records of the result lines and question groups: every field in its place, an
// absent value empty, so that the page reads the table's columns without reading any text.
#include "report_records.h"

#include <gtest/gtest.h>

#include <string>

namespace wvp {
namespace {

// Takes the record by value, so the caller's string keeps its real separators and only the copy is
// made legible. A '|' inside a field would look like a separator here, so the sample texts hold
// none.
std::string readable(std::string record) {
  for (char& c : record) {
    if (c == '\x1f') c = '|';
  }
  return record;
}

// The expected strings pin 13 fields in a fixed order, so each holds 12 separators even when most
// fields are empty. Sizes left unset must come out empty, while a size of 0 must come out as "0":
// chain sets l but not xl, which gives "||0|-3|".
TEST(ReportRecordsTest, ResultLinesKeepEveryFieldInItsPlace) {
  ResultLine chain = resultLine("chains.teladi", ResultSection::FoodChains, ResultKind::Plants,
                                "Sonnenblumenölraffinerien und Gewächsstationen");
  chain.l = 0;
  chain.m = -3;
  chain.surplus = 'S';
  ResultLine solar =
      resultLine("solar", ResultSection::SolarPlants, ResultKind::Plants, "Sonnenkraftwerke");
  solar.xl = 2147483647;
  solar.l = 1;
  solar.m = 0;
  // The smallest 32-bit value is built by subtraction, because 2147483648 without its sign does
  // not fit an int.
  solar.energyUnits = -2147483647 - 1;
  ResultLine silicon =
      resultLine("mines.silicon", ResultSection::Mines, ResultKind::Yields, "Siliziumminen Typ XL");
  // The three yields are texts, so "-0" and "inf" must pass through exactly as they stand.
  silicon.critical = "-0";
  silicon.sufficient = "inf";
  silicon.recommended = "25";
  ResultLine spare = resultLine("solar.spare", ResultSection::SolarPlants, ResultKind::SpareEnergy,
                                "Unberücksichtigter EZ-Überschuss");
  spare.energyUnits = 1656;
  ResultLine error = resultLine("chains.extra1.error", ResultSection::FoodChains, ResultKind::Error,
                                "Piraten L2+L1Fabriken");
  error.text = "Fehler in der Berechnung der L2Fabanzahl Piraten";
  const struct {
    ResultLine line;
    const char* record;
  } cases[] = {
      {chain,
       "chains|plants|Sonnenblumenölraffinerien und Gewächsstationen||0|-3|S||||||chains.teladi"},
      {solar, "solar|plants|Sonnenkraftwerke|2147483647|1|0||-2147483648|||||solar"},
      {spare, "solar|spare|Unberücksichtigter EZ-Überschuss|||||1656|||||solar.spare"},
      {silicon, "mines|yields|Siliziumminen Typ XL||||||-0|inf|25||mines.silicon"},
      {error,
       "chains|error|Piraten L2+L1Fabriken|||||||||Fehler in der Berechnung der L2Fabanzahl "
       "Piraten|chains.extra1.error"},
      {resultLine("mines.ore", ResultSection::Mines, ResultKind::NoDemand, "Erzminen Typ L"),
       "mines|none|Erzminen Typ L||||||||||mines.ore"},
  };
  // EXPECT_EQ carries on after a mismatch, so one failing record does not hide the others.
  for (const auto& c : cases) EXPECT_EQ(readable(lineRecord(c.line)), c.record);
}

// Sets only the route, the good and what follows from them; every other field keeps its default.
// The crystal case below shows those defaults: held "i", no amount, "value", factor 1, no marks
// and no terms.
Flow routed(std::string_view source, std::string_view target, Good good) {
  Flow made;
  route(made, source, target, good);
  return made;
}

// A flow's amount and terms read back as the very doubles the core holds; an amount a flow does
// not have, and the marks it does not carry, are empty.
TEST(ReportRecordsTest, FlowsKeepTheCoresValuesAndTheirTermsInOrder) {
  Flow silicon = routed("solar", "mines.silicon", Good::EnergyCells);
  silicon.held = Held::Double;
  silicon.amount = 185.99999999999997;  // 5 silicon yield units × 37.199999999999996
  silicon.made = Made::Product;
  // Written in hexadecimal to fix the exact bits: this is the double just below the one nearest
  // 37.2. It must print as 37.199999999999996, whereas its neighbour would print as
  // 37.200000000000003.
  silicon.factor = 0x1.2999999999999p+5;
  silicon.terms = {{"mines.silicon", 5}};
  Flow total = routed("solar", "complex", Good::EnergyCells);
  // A whole amount must appear in plain digits, without a fraction or an exponent.
  total.amount = -2147483647.0 - 1;
  total.made = Made::Sum;
  // A term with the value 0 still has to appear as a name and value pair.
  total.terms = {{"solar>level1", 0}, {"solar>level2", -1800}};
  total.wrapped = true;
  total.manual = true;
  total.rounded = true;
  Flow food = routed("crystal.food", "crystal", Good::Food);
  // No amount is set, so the field between "i" and "sizes" stays empty, as does the marks field
  // before the first term.
  food.made = Made::Sizes;
  food.terms = {{"l", 1}, {"m", 2}};
  Flow ore = routed("mines.ore", "factories.ore", Good::Ore);
  ore.held = Held::Float;
  ore.amount = 2100;
  ore.factor = 150;
  ore.manual = true;
  const struct {
    Flow flow;
    const char* record;
  } cases[] = {
      {silicon,
       "solar>mines.silicon|solar|mines.silicon|Energiezellen|d|185.99999999999997|product|"
       "37.199999999999996||mines.silicon|5"},
      {total,
       "solar>complex|solar|complex|Energiezellen|i|-2147483648|sum|1|wmr|solar>level1|0|"
       "solar>level2|-1800"},
      {food, "crystal.food>crystal|crystal.food|crystal|Nahrung|i||sizes|1||l|1|m|2"},
      {ore, "mines.ore>factories.ore|mines.ore|factories.ore|Erz|f|2100|value|150|m"},
      {routed("crystal", "solar", Good::Crystals),
       "crystal>solar|crystal|solar|Kristalle|i||value|1|"},
  };
  for (const auto& c : cases) EXPECT_EQ(readable(flowRecord(c.flow)), c.record);
  // The held type stays at its default "i" although the amount is a fraction: the letter is only
  // reported and does not choose how the amount is written. 0.1 needs all 17 digits, while 37.5 is
  // exact and prints without trailing zeros.
  Flow odd = routed("mines.silicon", "factories.silicon", Good::Silicon);
  odd.amount = 0.1;
  odd.factor = 37.5;
  EXPECT_EQ(readable(flowRecord(odd)),
            "mines.silicon>factories.silicon|mines.silicon|factories.silicon|Silizium|i|"
            "0.10000000000000001|value|"
            "37.5|");
}

TEST(ReportRecordsTest, EnteredCountsLeaveASizeNotAskedEmpty) {
  // The counts run M, L, XL, the reverse of a result line. The missing XL leaves the record ending
  // in a separator.
  EXPECT_EQ(readable(enteredRecord({"mines.ore", 3, -4, std::nullopt})), "mines.ore|3|-4|");
  EXPECT_EQ(readable(enteredRecord({"solar", 0, 2147483647, 1})), "solar|0|2147483647|1");
}

TEST(ReportRecordsTest, GroupsNameTheRaceAndBaseOnlyAtLevel3AndTheComputedValueOnlyWhenGiven) {
  InputGroup level3 = askingAbout(InputTopic::Level3);
  level3.race = "Rasse2";
  level3.siliconBased = true;
  InputGroup manual = askingAbout(InputTopic::ManualValues);
  manual.hasComputed = true;
  // Rounding to no decimals keeps the sign, so -0.4 is expected as "-0" and not "0".
  manual.computed = -0.4;
  EXPECT_EQ(readable(groupRecord(level3)), "level3|Rasse2|si|");
  level3.siliconBased = false;
  EXPECT_EQ(readable(groupRecord(level3)), "level3|Rasse2|erz|");
  EXPECT_EQ(readable(groupRecord(manual)), "manual|||-0");
  // Outside level 3 the base field must stay empty; "erz" here would wrongly claim an ore base.
  EXPECT_EQ(readable(groupRecord(askingAbout(InputTopic::OreMines))), "ore|||");
  EXPECT_EQ(readable(groupRecord({})), "none|||");
}

}  // namespace
}  // namespace wvp
