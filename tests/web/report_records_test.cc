// The bridge's records of the result lines and question groups: every field in its place, an
// absent value empty, so that the page reads the table's columns without reading any text.
#include "report_records.h"

#include <gtest/gtest.h>

#include <string>

namespace wvp {
namespace {

std::string readable(std::string record) {
  for (char& c : record) {
    if (c == '\x1f') c = '|';
  }
  return record;
}

TEST(ReportRecordsTest, ResultLinesKeepEveryFieldInItsPlace) {
  ResultLine chain = resultLine(ResultSection::FoodChains, ResultKind::Plants,
                                "Sonnenblumenölraffinerien und Gewächsstationen");
  chain.l = 0;
  chain.m = -3;
  chain.surplus = 'S';
  ResultLine solar = resultLine(ResultSection::SolarPlants, ResultKind::Plants, "Sonnenkraftwerke");
  solar.xl = 2147483647;
  solar.l = 1;
  solar.m = 0;
  solar.energyUnits = -2147483647 - 1;
  ResultLine silicon = resultLine(ResultSection::Mines, ResultKind::Yields, "Siliziumminen Typ XL");
  silicon.critical = "-0";
  silicon.sufficient = "inf";
  silicon.recommended = "25";
  ResultLine spare = resultLine(ResultSection::SolarPlants, ResultKind::SpareEnergy,
                                "Unberücksichtigter EZ-Überschuss");
  spare.energyUnits = 1656;
  ResultLine error =
      resultLine(ResultSection::FoodChains, ResultKind::Error, "Piraten L2+L1Fabriken");
  error.text = "Fehler in der Berechnung der L2Fabanzahl Piraten";
  const struct {
    ResultLine line;
    const char* record;
  } cases[] = {
      {chain, "chains|plants|Sonnenblumenölraffinerien und Gewächsstationen||0|-3|S|||||"},
      {solar, "solar|plants|Sonnenkraftwerke|2147483647|1|0||-2147483648||||"},
      {spare, "solar|spare|Unberücksichtigter EZ-Überschuss|||||1656||||"},
      {silicon, "mines|yields|Siliziumminen Typ XL||||||-0|inf|25|"},
      {error,
       "chains|error|Piraten L2+L1Fabriken|||||||||Fehler in der Berechnung der L2Fabanzahl "
       "Piraten"},
      {resultLine(ResultSection::Mines, ResultKind::NoDemand, "Erzminen Typ L"),
       "mines|none|Erzminen Typ L|||||||||"},
  };
  for (const auto& c : cases) EXPECT_EQ(readable(lineRecord(c.line)), c.record);
}

TEST(ReportRecordsTest, GroupsNameTheRaceAndBaseOnlyAtLevel3AndTheComputedValueOnlyWhenGiven) {
  InputGroup level3 = askingAbout(InputTopic::Level3);
  level3.race = "Rasse2";
  level3.siliconBased = true;
  InputGroup manual = askingAbout(InputTopic::ManualValues);
  manual.hasComputed = true;
  manual.computed = -0.4;
  EXPECT_EQ(readable(groupRecord(level3)), "level3|Rasse2|si|");
  level3.siliconBased = false;
  EXPECT_EQ(readable(groupRecord(level3)), "level3|Rasse2|erz|");
  EXPECT_EQ(readable(groupRecord(manual)), "manual|||-0");
  EXPECT_EQ(readable(groupRecord(askingAbout(InputTopic::OreMines))), "ore|||");
  EXPECT_EQ(readable(groupRecord({})), "none|||");
}

}  // namespace
}  // namespace wvp
