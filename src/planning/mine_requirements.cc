/*
 * Turns the plan's factory counts into ore and silicon demand, and these into the mine yields to
 * aim for. countConsumers first sums the consumers; planMines then takes ore and silicon in turn,
 * multiplying out the demand, storing it in the plan as a float, letting the user replace it,
 * recording the flow and showing the yields. The question must come before the last two steps,
 * because both read the demand back from the plan. Solar plants and energy demand must already be
 * settled, since the silicon figures depend on them.
 */
#include "planning/mine_requirements.h"

#include <string>
#include <string_view>
#include <utility>

#include "planning/exact_floating_point.h"
#include "planning/flow_sink.h"
#include "planning/int32.h"
#include "planning/size_classes.h"
#include "run/group_ids.h"
#include "run/result.h"

namespace wvp {
namespace {

// The constants for one mine size: a demand divided by its divisor gives yield units, and the
// addends put a margin on top. The ore lines take two figures and the silicon lines three, the
// critical one coming first.
struct MineType {
  Text oreLabel;
  Text siliconLabel;
  double oreDivisor;
  double siliconDivisor;
  double siliconRecommendedAddend;
  double surplusDivisor;
  FormatString<double, double> oreLine;
  FormatString<double, double> oreFileLine;
  FormatString<double, double, double> siliconLine;
  FormatString<double, double, double> siliconFileLine;
};

// The ore divisors are the doubles one unit in the last place below those nearest to 28.55 and
// 57.1; the results depend on exactly these values.
constexpr MineType kTypeL{
    .oreLabel = "Erzminen Typ L",
    .siliconLabel = "Siliziumminen Typ L",
    .oreDivisor = 0x1.c8cccccccccccp+4,  // 28.549999999999997
    .siliconDivisor = 7.75,
    .siliconRecommendedAddend = 10.49,
    .surplusDivisor = 1711.2,
    .oreLine = "\nErzminen Typ L                      Ausreichend: %.0f  Empfohlen: %.0f",
    .oreFileLine = "\n\nErzminen Typ L                      Ausreichend: %.0f  Empfohlen: %.0f",
    .siliconLine = "\nSiliziumminen Typ L   Kritisch: %.0f  Ausreichend: %.0f  Empfohlen: %.0f",
    .siliconFileLine =
        "\nSiliziumminen Typ L   Kritisch: %.0f  Ausreichend: %.0f  Empfohlen: %.0f"};
// All three divisors are twice those of type L, the ore one exactly, as it differs in the exponent
// alone. A demand of 150 ore thus needs about 5.25 yield units with L and 2.63 with XL before the
// addends.
constexpr MineType kTypeXl{
    .oreLabel = "Erzminen Typ XL",
    .siliconLabel = "Siliziumminen Typ XL",
    .oreDivisor = 0x1.c8cccccccccccp+5,  // 57.099999999999994
    .siliconDivisor = 15.5,
    .siliconRecommendedAddend = 5.49,
    .surplusDivisor = 3422.4,
    .oreLine = "\nErzminen Typ XL                      Ausreichend: %.0f  Empfohlen: %.0f",
    .oreFileLine = "\n\nErzminen Typ XL                      Ausreichend: %.0f  Empfohlen: %.0f",
    .siliconLine = "\nSiliziumminen Typ XL   Kritisch: %.0f  Ausreichend: %.0f  Empfohlen: %.0f",
    .siliconFileLine =
        "\nSiliziumminen Typ XL   Kritisch: %.0f  Ausreichend: %.0f  Empfohlen: %.0f"};

// Shared by both mine sizes, unlike the silicon addend, which differs between L and XL.
constexpr double kOreRecommendedAddend = 11.49;
// One unit in the last place above the double nearest to 0.49.
constexpr double kSufficientAddend = 0x1.f5c28f5c28f5dp-2;  // 0.49000000000000005
constexpr double kSiliconPerUnit = 37.5;
// An integer, so the ore demand is multiplied in 32 bits and can wrap, whereas the silicon factor
// makes its product a double.
constexpr int32_t kOrePerFactory = 150;

// crystalShare is already part of siliconUnits; it is kept separately so that siliconLink can list
// it as a term of its own.
struct Consumers {
  int32_t oreBased = 0;      // O: warhead factories and the ore-based level-3 factories
  int32_t siliconUnits = 0;  // S: silicon-based factories and the crystal factories' share
  int32_t marginCount = 0;   // K: every factory, the silicon-based ones twice
  int32_t crystalShare = 0;
  // Whether an operation of O or of S wrapped; told only to a report.
  bool oreWrapped = false;
  bool siliconWrapped = false;
};

// Attaches the calculated value to the question, so that whoever answers can be shown what would
// be replaced.
InputGroup computed(float demand) {
  InputGroup group = askingAbout(InputTopic::ManualValues);
  group.hasComputed = true;
  group.computed = double{demand};
  return group;
}

// Warheads join the ore side, drones and satellites the silicon side. With 2 warheads, ore-based
// races totalling 3, silicon-based ones totalling 4, no drones or satellites and a crystal share
// of 5, O is 5 and S is 9.
template <typename Flows>
Consumers countConsumers(const PlanState& plan, const Flows& flows) {
  // Unsigned sums wrap as i32::add does. Two i32::add sums in one loop are vectorized wrongly
  // by GCC 12 (an ore total of 1 instead of 3; tests/compiler/gcc12_two_wrapping_sums.cc):
  // after the loop it reads an unsigned step of one lane instead of the reduced sum.
  // MineRequirementsTest fails on that form.
  uint32_t oreSum = 0;
  uint32_t siliconSum = 0;
  for (const RaceBlock& race : plan.races) {
    oreSum += static_cast<uint32_t>(race.oreBased);
    siliconSum += static_cast<uint32_t>(race.siliconBased);
  }
  // Brings the sum back into the signed range modulo 2^32, so 4294967295 becomes -1, the same
  // value that i32::narrow gives for the exact sum.
  const auto raceOre = static_cast<int32_t>(oreSum);
  const auto raceSilicon = static_cast<int32_t>(siliconSum);
  // The exact sums, in a loop of their own, only to note a wrap.
  int64_t oreExact = 0;
  int64_t siliconExact = 0;
  for (const RaceBlock& race : plan.races) {
    oreExact += race.oreBased;
    siliconExact += race.siliconBased;
  }
  // The readings cut the work into four stretches: race ore, silicon-based factories, O and S. The
  // first and third decide oreWrapped, the second and fourth siliconWrapped. With NoFlows the
  // readings are all 0 and both flags stay false.
  const int64_t start = flows.watch();
  i32::narrow(oreExact);
  const int64_t afterOre = flows.watch();
  i32::narrow(siliconExact);
  const int32_t siliconBased = i32::sum(plan.droneFabs, plan.satelliteFabs, raceSilicon);
  const int64_t beforeO = flows.watch();
  Consumers consumers;
  consumers.oreBased = i32::add(plan.warheadFabs, raceOre);
  const int64_t beforeS = flows.watch();
  // The crystal factories' share is counted in M crystal factories, also with -xl.
  consumers.crystalShare = crystalFactoryFood(plan.solarPlants);
  consumers.siliconUnits = i32::add(siliconBased, consumers.crystalShare);
  consumers.oreWrapped = afterOre != start || beforeS != beforeO;
  consumers.siliconWrapped = beforeO != afterOre || flows.watch() != beforeS;
  // Summed after both flags are set, so a wrap here marks neither flow. With 4 level-1 and 3
  // level-2 units and the counts 2, 4 and 3 from above, K is 4 + 3 + 2 + 8 + 3 = 20.
  consumers.marginCount = i32::sum(plan.level1Units, plan.level2Units, plan.warheadFabs,
                                   i32::mul(2, siliconBased), raceOre);
  return consumers;
}

// Also prints the heading for both kinds of mine, so it has to run before showSilicon. A negative
// demand, which a wrapped product can give, leaves just the heading.
void showOre(const RunOptions& options, const MineType& type, const Consumers& consumers,
             const PlanState& plan, Channels& channels) {
  show(Result().add("\n\nMinen (Gesamtausbeute): ", "\n\n\nMinen (Gesamtausbeute): "), options,
       channels);
  ResultLine line = resultLine(group::kOreMines, ResultSection::Mines, ResultKind::Yields,
                               std::string(type.oreLabel.text()));
  if (plan.oreDemand == 0) {
    line.kind = ResultKind::NoDemand;
    line.text = "-kein Erzbedarf-";
    show(Result().add("\n-kein Erzbedarf-", "\n\n-kein Erzbedarf-").line(std::move(line)), options,
         channels);
  } else if (plan.oreDemand > 0) {
    // For 10 consumers and type L, 1500 / 28.55 is about 52.54. Sufficient is then 53.03, shown as
    // 53, and recommended is 52.54 + 2 + 11.49 = 66.03, shown as 66. After a manual entry the
    // quotient follows the entered demand, while the consumer margin still comes from the plan.
    const double q = plan.oreDemand / type.oreDivisor;
    // %.0f rounds to nearest, so adding 0.49 rounds up nearly every fraction but leaves a whole
    // number as it is.
    const double sufficient = q + kSufficientAddend;
    // The division truncates on purpose: one more unit for each whole five consumers.
    const double recommended = (q + consumers.oreBased / 5) + kOreRecommendedAddend;
    line.kind = ResultKind::Yields;
    line.sufficient = format("%.0f", sufficient);
    line.recommended = format("%.0f", recommended);
    show(
        Result().add(type.oreLine, type.oreFileLine, sufficient, recommended).line(std::move(line)),
        options, channels);
  }
}

void showSilicon(const RunOptions& options, const MineType& type, const Consumers& consumers,
                 const PlanState& plan, Channels& channels) {
  ResultLine line = resultLine(group::kSiliconMines, ResultSection::Mines, ResultKind::Yields,
                               std::string(type.siliconLabel.text()));
  if (plan.siliconDemand == 0) {
    line.kind = ResultKind::NoDemand;
    line.text = "-kein Siliziumbedarf-";
    show(
        Result()
            .add("\n-kein Siliziumbedarf-\n\n\nWerksverbundplan Version 1.7, Team Werksverbundplan",
                 "\n-kein Siliziumbedarf-")
            .line(std::move(line)),
        options, channels);
  } else if (plan.siliconDemand > 0) {
    const double demand = plan.siliconDemand;
    // Sizing the solar plants leaves the energy demand at 0 or below, so its negative is the
    // number of spare cells.
    const int32_t surplus = i32::neg(plan.energyDemand);
    const double q = demand / type.siliconDivisor;
    // Takes the silicon for enteredLargeSolarOdd off the demand and credits the spare energy
    // cells. For type L with a demand of 300, an odd count of 1 and 3422 spare cells: 262.5 / 7.75
    // - 3422 / 1711.2 + 0.49 is about 32.36, shown as 32. The grouping fixes the order in which
    // the doubles are rounded.
    const double critical =
        ((demand - plan.enteredLargeSolarOdd * kSiliconPerUnit) / type.siliconDivisor -
         surplus / type.surplusDivisor) +
        kSufficientAddend;
    // The same demand of 300 gives 38.71 + 0.49, shown as 39. With a margin count of 20 the
    // recommended value is 38.71 + 4 + 10.49 = 53.20, shown as 53.
    const double sufficient = q + kSufficientAddend;
    // The division truncates on purpose: one more unit for each whole five factories.
    const double recommended = (q + consumers.marginCount / 5) + type.siliconRecommendedAddend;
    line.kind = ResultKind::Yields;
    line.critical = format("%.0f", critical);
    line.sufficient = format("%.0f", sufficient);
    line.recommended = format("%.0f", recommended);
    show(Result()
             .add(type.siliconLine, type.siliconFileLine, critical, sufficient, recommended)
             .line(std::move(line)),
         options, channels);
  }
}

// With -m the ore demand entered takes the computed one's place; with -br it is dumped.
void askOreDemand(const RunOptions& options, PlanState& plan, Channels& channels) {
  Console& console = channels.console;
  if (options.manualValues) {
    console.discardPendingInput();
    console.print("\nberechneter Erz-Bedarfswert: %.0f\nmanueller Erz-Bedarfswert: ",
                  double{plan.oreDemand});
    console.askAbout(computed(plan.oreDemand));
    console.readRealNumber(plan.oreDemand);
  }
  // Comes after the question, so with both options on the dump holds the entered demand and not
  // the calculated one.
  if (options.dumpVariables) {
    channels.files.writeRecord(kDumpFile, Mode::Append,
                               format("\n\nME: %.0f", double{plan.oreDemand}));
  }
}

// Takes the same steps as askOreDemand, but its dump record ends with the program's name and
// version line.
void askSiliconDemand(const RunOptions& options, PlanState& plan, Channels& channels) {
  Console& console = channels.console;
  if (options.manualValues) {
    console.discardPendingInput();
    console.print("\nberechneter Silizium-Bedarfswert: %.0f\nmanueller Silizium-Bedarfswert: ",
                  double{plan.siliconDemand});
    console.askAbout(computed(plan.siliconDemand));
    console.readRealNumber(plan.siliconDemand);
  }
  if (options.dumpVariables) {
    channels.files.writeRecord(
        kDumpFile, Mode::Append,
        format("\nMS: %.0f\n\n\nWerksverbundplan Version 1.7, Team Werksverbundplan",
               double{plan.siliconDemand}));
  }
}

// The mines' link to the consumers they supply: the demand, entered by hand with -m, and the
// counts it is the product of.
void mineLink(Flow& link, std::string_view mines, std::string_view consumers, Good good,
              float demand, double factor, bool manual, bool rounded) {
  route(link, mines, consumers, good);
  link.held = Held::Float;
  link.amount = double{demand};
  link.made = Made::Product;
  link.factor = factor;
  link.manual = manual;
  // The flag describes the conversion of the calculated product to float, which says nothing about
  // a value typed in its place.
  link.rounded = rounded && !manual;
}

// Lists the warhead factories and then all races, the same counts that make up O, so their sum
// times the factor is the amount unless it was entered, rounded or wrapped.
void oreLink(Flow& link, const PlanState& plan, const Consumers& consumers, bool rounded,
             bool manual) {
  mineLink(link, group::kOreMines, group::kOreFactories, Good::Ore, plan.oreDemand, kOrePerFactory,
           manual, rounded);
  link.terms.push_back({group::kWarheads, static_cast<double>(plan.warheadFabs)});
  for (std::size_t race = 0; race < plan.races.size(); ++race) {
    link.terms.push_back(
        {group::kRaces[race].oreBased, static_cast<double>(plan.races[race].oreBased)});
  }
  // Covers the counting, which ended before this flow's watch began. ReportFlows::add keeps a flag
  // that is already set and adds a wrap in the multiplication.
  link.wrapped = consumers.oreWrapped;
}

// The terms are the addends of S in the same way, with the crystal share last. Leaving one out
// would make the report's product disagree with its amount.
void siliconLink(Flow& link, const PlanState& plan, const Consumers& consumers, bool rounded,
                 bool manual) {
  mineLink(link, group::kSiliconMines, group::kSiliconFactories, Good::Silicon, plan.siliconDemand,
           kSiliconPerUnit, manual, rounded);
  link.terms = {{group::kDrones, static_cast<double>(plan.droneFabs)},
                {group::kSatellites, static_cast<double>(plan.satelliteFabs)}};
  for (std::size_t race = 0; race < plan.races.size(); ++race) {
    link.terms.push_back(
        {group::kRaces[race].siliconBased, static_cast<double>(plan.races[race].siliconBased)});
  }
  link.terms.push_back({group::kCrystal, static_cast<double>(consumers.crystalShare)});
  link.wrapped = consumers.siliconWrapped;
}

// Ore is finished before silicon starts, which keeps each question next to its own result on the
// console.
template <typename Flows>
void planMines(const RunOptions& options, PlanState& plan, Channels& channels, Flows& flows) {
  const MineType& type = options.largeVariants ? kTypeXl : kTypeL;
  const Consumers consumers = countConsumers(plan, flows);

  // Read before the multiplication so that its wrap marks the ore flow: 14316558 consumers times
  // 150 is 2147483700, which wraps to -2147483596.
  int64_t watched = flows.watch();
  const int32_t ore = i32::mul(consumers.oreBased, kOrePerFactory);
  plan.oreDemand = static_cast<float>(ore);
  // Must be tested before the question can overwrite the demand. A float holds 24 significant
  // bits, so 223697 consumers need 33554550 ore but the plan stores 33554552.
  const bool oreRounded = double{plan.oreDemand} != ore;
  askOreDemand(options, plan, channels);
  flows.add(watched,
            [&](Flow& link) { oreLink(link, plan, consumers, oreRounded, options.manualValues); });
  showOre(options, type, consumers, plan, channels);

  watched = flows.watch();
  // A 32-bit count times 37.5 is exact in a double, so nothing wraps here and just the conversion
  // to float can round. Five units need 187.5.
  const double silicon = consumers.siliconUnits * kSiliconPerUnit;
  plan.siliconDemand = static_cast<float>(silicon);
  const bool siliconRounded = double{plan.siliconDemand} != silicon;
  askSiliconDemand(options, plan, channels);
  flows.add(watched, [&](Flow& link) {
    siliconLink(link, plan, consumers, siliconRounded, options.manualValues);
  });
  showSilicon(options, type, consumers, plan, channels);
}

}  // namespace

// Chooses the sink by whether a report is attached; both branches run the same planMines, so
// questions, dump and yields do not depend on it.
void planMineRequirements(const RunOptions& options, PlanState& plan, Channels& channels) {
  if (channels.report == nullptr) {
    NoFlows none;
    planMines(options, plan, channels, none);
    return;
  }
  ReportFlows flows(channels.report->flows);
  planMines(options, plan, channels, flows);
}

}  // namespace wvp
