// The games table and the rules texts of the help screen, one row per
// solitaire in table order.
#include "Rules/GenGames.h"

#include "Rules/GenClass.h"

// Each row's Setup is its family's set-up member.
GenGame gen_full_games[GEN_NUM_FULL_GAMES] = {
    {"Accordion", "ACCO", &GenClass::AccordionSetup, 70, 15, 1, 0, 0, 0, 0, 1, {}},  // AccordionSetup
    {"AcesUp", "ACUP", &GenClass::AcesUpSetup, 20, 5, 1, 0, 0, 0, 0, 1, {1, 3, 5}},  // AcesUpSetup
    {"AgnesBernauer", "AGBE", &GenClass::AgnesSetup, 75, 60, 1, 1, 0, 0, 1, 0, {1, 3, 5, 7, 8, 11}},  // AgnesSetup
    {"AgnesSorel", "AGSO", &GenClass::AgnesSetup, 10, 2, 1, 1, 0, 0, 1, 0, {1, 3, 5, 8, 13}},  // AgnesSetup
    {"Alternations", "ALTE", &GenClass::AlternationsSetup, 30, 15, 2, 1, 1, 0, 1, 0, {1, 3, 5, 6, 8, 11}},  // AlternationsSetup
    {"BakersDozen", "BADO", &GenClass::BakersDozenSetup, 75, 60, 1, 1, 1, 0, 1, 0, {1, 3, 8, 16}},  // BakersDozenSetup
    {"BakersGame", "BAGA", &GenClass::BakersGameSetup, 100, 50, 1, 1, 1, 1, 1, 1, {1, 2, 3, 8, 12}},  // BakersGameSetup
    {"Baroness", "BARO", &GenClass::BaronessSetup, 30, 20, 1, 0, 0, 0, 0, 0, {5}},  // BaronessSetup
    {"BeleagueredCastle", "BECA", &GenClass::BCastleSetup, 80, 35, 1, 1, 1, 0, 1, 1, {1, 4, 8, 16}},  // BCastleSetup
    {"BlackHole", "BLHO", &GenClass::BlackHoleSetup, 70, 60, 1, 0, 0, 0, 0, 0, {4, 17}},  // BlackHoleSetup
    {"BlondesAndBrunettes", "BLBR", &GenClass::QueenOfItalySetup, 50, 30, 2, 1, 0, 0, 1, 0, {1, 3, 10, 11, 5, 6, 7}},  // QueenOfItalySetup
    {"Brigade", "BRIG", &GenClass::BrigadeSetup, 70, 66, 1, 1, 0, 0, 1, 0, {1, 3, 7, 8, 16}},  // BrigadeSetup
    {"Bristol", "BRIS", &GenClass::BristolSetup, 50, 70, 1, 1, 0, 0, 1, 0, {1, 4, 7, 15, 16}},  // BristolSetup
    {"BuffaloBill", "BUBI", &GenClass::BuffaloBillSetup, 85, 75, 2, 1, 0, 0, 1, 1, {1, 4, 2, 8, 12}},  // BuffaloBillSetup
    {"Calculation", "CALC", &GenClass::SirTommySetup, 30, 50, 1, 0, 0, 0, 0, 0, {1, 3}},  // SirTommySetup
    {"Canfield", "CANF", &GenClass::CanfieldSetup, 40, 40, 1, 1, 1, 1, 1, 0, {1, 5, 6, 7, 3, 8, 11}},  // CanfieldSetup
    {"CastlesInSpain", "CAIS", &GenClass::CastlesInSpainSetup, 50, 70, 1, 1, 1, 0, 1, 0, {1, 3, 8, 11}},  // CastlesInSpainSetup
    {"Clock", "CLOC", &GenClass::ClockSetup, 0, 4, 1, 0, 0, 0, 0, 0, {}},  // ClockSetup
    {"Coleopter", "COLE", &GenClass::ColeopterSetup, 80, 85, 2, 1, 1, 0, 1, 1, {3, 5, 12, 16}},  // ColeopterSetup
    {"CrazyQuilt", "CRQU", &GenClass::CrazyQuiltSetup, 65, 15, 2, 0, 0, 0, 0, 1, {1, 5, 6, 18}},  // CrazyQuiltSetup
    {"CurdsAndWhey", "CUWH", &GenClass::CurdsAndWheySetup, 75, 30, 1, 0, 0, 0, 0, 1, {3, 12}},  // CurdsAndWheySetup
    {"DoubleKlondike", "DOKL", &GenClass::DoubleKlondikeSetup, 50, 90, 2, 1, 1, 1, 1, 0, {1, 3, 5, 6, 8, 11}},  // DoubleKlondikeSetup
    {"DoubleYukon", "DOYU", &GenClass::DoubleYukonSetup, 80, 60, 2, 1, 1, 1, 1, 0, {1, 3, 8, 11}},  // DoubleYukonSetup
    {"EightOff", "EIOF", &GenClass::EightOffSetup, 90, 95, 1, 1, 1, 1, 1, 1, {1, 2, 3, 8, 12}},  // EightOffSetup
    {"Fan", "FANN", &GenClass::FanSetup, 80, 20, 1, 1, 0, 0, 1, 1, {1, 4, 8, 12}},  // FanSetup
    {"FlowerGarden", "FLGA", &GenClass::FlowerGardenSetup, 60, 80, 1, 1, 0, 0, 1, 0, {1, 3, 7, 8, 16}},  // FlowerGardenSetup
    {"FortyThieves", "FOTH", &GenClass::FortyThievesSetup, 80, 10, 2, 1, 1, 1, 1, 1, {1, 3, 5, 6, 8, 12}},  // FortyThievesSetup
    {"FortyThievesEasier", "FOTE", &GenClass::FortyThievesSetup, 70, 25, 2, 1, 1, 1, 1, 1, {1, 3, 5, 6, 8, 12}},  // FortyThievesSetup
    {"FreeCell", "FRCE", &GenClass::FreeCellSetup, 80, 95, 1, 1, 1, 1, 1, 0, {1, 2, 3, 8, 11}},  // FreeCellSetup
    {"Gaps", "GAPS", &GenClass::GapsSetup, 40, 20, 1, 0, 0, 0, 0, 1, {3}},  // GapsSetup
    {"Gargantua", "GARG", &GenClass::GargantuaSetup, 50, 95, 2, 1, 1, 1, 1, 0, {1, 3, 5, 6, 8, 11}},  // GargantuaSetup
    {"Giant", "GIAN", &GenClass::GiantSetup, 75, 27, 2, 1, 1, 1, 1, 0, {1, 3, 5, 8, 11}},  // GiantSetup
    {"Giza", "GIZA", &GenClass::PyramidSetup, 70, 35, 1, 0, 0, 0, 0, 0, {5, 6}},  // PyramidSetup
    {"Golf", "GOLF", &GenClass::GolfSetup, 50, 5, 1, 0, 0, 0, 0, 0, {1, 3, 5, 17}},  // GolfSetup
    {"GrandfathersClock", "GRCL", &GenClass::GrandfathersClockSetup, 20, 85, 1, 0, 0, 0, 0, 1, {1, 3, 8, 16}},  // GrandfathersClockSetup
    {"Harp", "HARP", &GenClass::HarpSetup, 50, 20, 2, 1, 1, 1, 1, 0, {1, 3, 5, 6, 8, 11}},  // HarpSetup
    {"Intelligence", "INTE", &GenClass::IntelligenceSetup, 70, 35, 2, 1, 0, 0, 1, 1, {1, 4, 8, 18}},  // IntelligenceSetup
    {"Interchange", "INCH", &GenClass::AlternationsSetup, 30, 5, 2, 1, 1, 0, 1, 1, {1, 3, 5, 6, 8, 12}},  // AlternationsSetup
    {"Kings", "KING", &GenClass::KingsSetup, 80, 50, 2, 1, 1, 0, 1, 0, {1, 3, 15, 17}},  // KingsSetup
    {"Klondike", "KLON", &GenClass::KlondikeSetup, 60, 30, 1, 1, 1, 1, 1, 0, {1, 3, 5, 6, 8, 11}},  // KlondikeSetup
    {"Klondike2", "KLO2", &GenClass::KlondikeSetup, 50, 60, 1, 1, 1, 1, 1, 0, {1, 3, 5, 6, 8, 11}},  // KlondikeSetup
    {"LaBelleLucie", "LBLU", &GenClass::LaBelleLucieSetup, 60, 50, 1, 1, 0, 0, 1, 1, {1, 4, 8, 12}},  // LaBelleLucieSetup
    {"LasVegas", "LAVE", &GenClass::LasVegasSetup, 60, 25, 1, 1, 1, 1, 1, 0, {1, 3, 5, 6, 8, 11}},  // LasVegasSetup
    {"LasVegas2", "LAV2", &GenClass::LasVegasSetup, 50, 50, 1, 1, 1, 1, 1, 0, {1, 3, 5, 6, 8, 11}},  // LasVegasSetup
    {"Martha", "MART", &GenClass::MarthaSetup, 20, 75, 1, 1, 1, 0, 1, 0, {1, 3, 8, 11}},  // MarthaSetup
    {"Memory", "MEMO", &GenClass::MemorySetup, 33, 50, 2, 0, 0, 0, 0, 1, {}},  // MemorySetup
    {"Memory2", "MEM2", &GenClass::MemorySetup, 66, 50, 2, 0, 0, 0, 0, 1, {}},  // MemorySetup
    {"MissMilligan", "MIMI", &GenClass::MissMilliganSetup, 50, 30, 2, 1, 1, 0, 1, 0, {1, 3, 5, 7, 8, 11}},  // MissMilliganSetup
    {"MonteCarlo", "MOCA", &GenClass::MonteCarloSetup, 15, 20, 1, 0, 0, 0, 0, 0, {5, 3}},  // MonteCarloSetup
    {"NewYork", "NEYO", &GenClass::NewYorkSetup, 60, 10, 2, 1, 0, 0, 1, 0, {1, 3, 7, 8, 11}},  // NewYorkSetup
    {"NumberTen", "NUTE", &GenClass::FortyThievesSetup, 55, 30, 2, 1, 1, 1, 1, 0, {1, 3, 5, 6, 8, 11}},  // FortyThievesSetup
    {"Penguin", "PENG", &GenClass::PenguinSetup, 80, 70, 1, 1, 1, 1, 1, 0, {1, 2, 3, 8, 12}},  // PenguinSetup
    {"PokerShuffle", "POSH", &GenClass::PokerSetup, 20, 60, 1, 0, 0, 0, 0, 0, {3, 5}},  // PokerSetup
    {"PokerSquare", "POSQ", &GenClass::PokerSetup, 50, 40, 1, 0, 0, 0, 0, 0, {3, 5}},  // PokerSetup
    {"Pyramid", "PYRA", &GenClass::PyramidSetup, 20, 20, 1, 0, 0, 0, 0, 0, {5, 6}},  // PyramidSetup
    {"QueenOfItaly", "QOIT", &GenClass::QueenOfItalySetup, 60, 20, 2, 1, 0, 0, 1, 0, {1, 3, 10, 11, 5, 6, 7}},  // QueenOfItalySetup
    {"RougeEtNoir", "RENO", &GenClass::RougeEtNoirSetup, 80, 25, 2, 0, 0, 0, 0, 0, {3, 5, 9, 11}},  // RougeEtNoirSetup
    {"RussianSolitaire", "RUSO", &GenClass::RussianSolitaireSetup, 40, 22, 1, 1, 1, 1, 1, 1, {1, 3, 8, 12}},  // RussianSolitaireSetup
    {"Scorpion", "SCOR", &GenClass::ScorpionSetup, 60, 25, 1, 0, 0, 0, 0, 1, {3, 7, 12}},  // ScorpionSetup
    {"SeaTowers", "SEAT", &GenClass::SeaTowersSetup, 90, 99, 1, 1, 1, 1, 1, 1, {1, 2, 3, 8, 12}},  // SeaTowersSetup
    {"Shamrocks", "SHAM", &GenClass::ShamrocksSetup, 60, 50, 1, 1, 0, 1, 0, 0, {1, 4, 8, 17}},  // ShamrocksSetup
    {"SirTommy", "SIRT", &GenClass::SirTommySetup, 50, 10, 1, 1, 0, 1, 0, 0, {1, 3, 15}},  // SirTommySetup
    {"Spider", "SPID", &GenClass::SpiderSetup, 70, 25, 2, 0, 0, 0, 0, 1, {3, 5, 12, 16}},  // SpiderSetup
    {"Spider3Suits", "SP3S", &GenClass::SpiderSetup, 65, 40, 2, 0, 0, 0, 0, 1, {3, 5, 12, 16}},  // SpiderSetup
    {"Spider2Suits", "SP2S", &GenClass::SpiderSetup, 50, 70, 2, 0, 0, 0, 0, 0, {3, 5, 12, 16}},  // SpiderSetup
    {"Spider1Suit", "SP1S", &GenClass::SpiderSetup, 25, 90, 2, 0, 0, 0, 0, 0, {3, 5, 12, 16}},  // SpiderSetup
    {"SpiderTrap", "SPTR", &GenClass::SpiderTrapSetup, 30, 60, 1, 1, 1, 1, 1, 1, {1, 3, 12, 16, 5, 2, 7}},  // SpiderTrapSetup
    {"SpiderTripleDeck", "SPTD", &GenClass::SpiderSetup, 60, 30, 3, 0, 0, 0, 0, 1, {3, 5, 12, 16}},  // SpiderSetup
    {"Spiderette", "SPTT", &GenClass::SpideretteSetup, 40, 2, 1, 0, 0, 0, 0, 1, {3, 5, 12, 16}},  // SpideretteSetup
    {"Spiderette3Suits", "SPT3", &GenClass::SpideretteSetup, 30, 25, 1, 0, 0, 0, 0, 1, {3, 5, 12, 16}},  // SpideretteSetup
    {"Spiderette2Suits", "SPT2", &GenClass::SpideretteSetup, 20, 60, 1, 0, 0, 0, 0, 0, {3, 5, 12, 16}},  // SpideretteSetup
    {"Spiderette1Suit", "SPT1", &GenClass::SpideretteSetup, 10, 80, 1, 0, 0, 0, 0, 0, {3, 5, 12, 16}},  // SpideretteSetup
    {"SpidersCrossing", "SPCO", &GenClass::SpidersCrossingSetup, 75, 30, 2, 0, 0, 0, 0, 1, {3, 5, 2, 12, 16}},  // SpidersCrossingSetup
    {"SpidersCrossingTD", "SCTD", &GenClass::SpidersCrossingSetup, 65, 25, 3, 0, 0, 0, 0, 1, {3, 5, 2, 12, 16}},  // SpidersCrossingSetup
    {"Spiral", "SPIR", &GenClass::SpiralSetup, 70, 15, 1, 0, 0, 0, 0, 1, {}},  // SpiralSetup
    {"Steps", "STEP", &GenClass::StepsSetup, 50, 80, 2, 1, 1, 1, 1, 0, {1, 3, 5, 6, 8, 11}},  // StepsSetup
    {"Stonewall", "STON", &GenClass::StonewallSetup, 25, 8, 1, 1, 0, 0, 1, 0, {1, 3, 7, 8, 11}},  // StonewallSetup
    {"Strategy", "STRA", &GenClass::SirTommySetup, 98, 85, 1, 0, 0, 0, 0, 1, {1, 3, 8}},  // SirTommySetup
    {"Streets", "STRE", &GenClass::FortyThievesSetup, 65, 10, 2, 1, 1, 1, 1, 0, {1, 3, 5, 6, 8, 11}},  // FortyThievesSetup
    {"ThreeCell", "THCE", &GenClass::ThreeCellSetup, 90, 75, 1, 1, 1, 1, 1, 0, {1, 2, 3, 8, 11}},  // ThreeCellSetup
    {"ThumbAndPouch", "TAPO", &GenClass::ThumbAndPouchSetup, 10, 99, 1, 1, 1, 1, 1, 1, {1, 3, 5, 6, 8, 14}},  // ThumbAndPouchSetup
    {"TriPeaks", "TRPE", &GenClass::TriPeaksSetup, 20, 70, 1, 0, 0, 0, 0, 0, {1, 5}},  // TriPeaksSetup
    {"TutsTomb", "TUTO", &GenClass::TutsTombSetup, 25, 20, 1, 0, 0, 0, 0, 0, {5, 6}},  // TutsTombSetup
    {"Twenty", "TWEN", &GenClass::TwentySetup, 40, 75, 2, 0, 0, 0, 0, 1, {1, 3, 8, 12}},  // TwentySetup
    {"Unlimited", "UNLI", &GenClass::AlternationsSetup, 30, 35, 2, 1, 1, 0, 1, 1, {1, 3, 5, 6, 8, 12}},  // AlternationsSetup
    {"WaningMoon", "WAMO", &GenClass::WaningMoonSetup, 80, 70, 2, 1, 1, 1, 1, 1, {1, 3, 5, 6, 8, 12}},  // WaningMoonSetup
    {"Yukon", "YUKO", &GenClass::YukonSetup, 80, 70, 1, 1, 1, 1, 1, 0, {1, 3, 8, 11}},  // YukonSetup
};

const GenGameStrings gen_game_strings[GEN_NUM_FULL_GAMES] = {
    {"Accordion", "Obj_FormOnePileFromAllCardsInTableau",
     {{"RuleTitle_Tableau", 0, "RulePlace_Center", {"Rule_AccordionMove", "Rule_AccordionDealOne"}}}},
    {"Aces Up", "Obj_AcesUp",
     {{"RuleTitle_1FoundationPile", 0, "RulePlace_TopRight", {"Rule_DiscardLowerOfSuit"}},
      {"RuleTitle_NTableauCols", 4, "RulePlace_Center", {"Rule_TopCardsAvail", "Rule_SpacesTakeAnyTopCard"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTab"}}}},
    {"Agnes Bernauer", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_FirstCardSetsBase", "Rule_BuildUpInSuitFromFirstCard"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAltColWrap", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithBaseRankBelow"}},
      {"RuleTitle_NReservePiles", 7, "RulePlace_Bottom", {"Rule_ReserveTopAvail"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachReserve", "Rule_NoRedeal"}}}},
    {"Agnes Sorel", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_FirstCardSetsBase", "Rule_BuildUpInSuitFromFirstCard"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownSameColour", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesNotFilled"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTab", "Rule_NoRedeal"}}}},
    {"Alternations", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithAnyCardOrGroup", "Rule_MarthaHalfFaceDown"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Baker's Dozen", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Right", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 13, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveOneCardAtATime", "Rule_SpacesNotFilled"}},
      {"RuleTitle_Note", 0, "", {"Rule_KingsTab"}}}},
    {"Baker's Game", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NCells", 4, "RulePlace_TopLeft", {"Rule_CellHoldsAnyOneCard"}},
      {"RuleTitle_NTableauCols", 8, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveGroupsByFreeSpaces", "Rule_SpacesFilledWithAnyCardOrGroup"}}}},
    {"Baroness", "Obj_PairAllCardsRankAddsTo13",
     {{"RuleTitle_NPiles", 5, "RulePlace_Center", {"Rule_TopCardsAvail", "Rule_BaronessKingsAlone"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_BaronessDealFive"}}}},
    {"Beleaguered Castle", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Center", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NFanRows", 8, "RulePlace_Sides", {"Rule_BuildDownAnySuit", "Rule_MoveOneCardAtATime", "Rule_SpacesFilledWithAnyCard"}}}},
    {"Black Hole", "Obj_BlackHole",
     {{"RuleTitle_BlackHole", 0, "RulePlace_Center", {"Rule_BlackHoleStart", "Rule_BlackHoleBuild"}},
      {"RuleTitle_NFans", 17, "RulePlace_AroundBlackHole", {"Rule_FanFiveCards", "Rule_SpacesNotFilled"}},
      {"RuleTitle_Author", 0, "", {"Rule_InventedByCorbelan"}}}},
    {"Blondes And Brunettes", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_FirstCardSetsBase", "Rule_BuildUpInSuitFromFirstCard"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownAltColWrap", "Rule_MoveOneCardAtATime", "Rule_SpacesFilledFromStockOrWaste"}},
      {"RuleTitle_Reserve", 0, "RulePlace_Left", {"Rule_ReserveTopAvail"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Brigade", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveOneCardAtATime", "Rule_SpacesFilledWithAnyCard"}},
      {"RuleTitle_Reserve", 0, "RulePlace_Bottom", {"Rule_ReserveAllAvail"}}}},
    {"Bristol", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_BuildUpAnySuitFromAceToKing"}},
      {"RuleTitle_NFans", 8, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveOneCardAtATime", "Rule_SpacesNotFilled"}},
      {"RuleTitle_NReservePiles", 3, "RulePlace_Bottom", {"Rule_ReserveTopAvail", "Rule_StockDealsToReservesWhenEmpty"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickDealOneToEachReserve"}}}},
    {"Buffalo Bill", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NFans", 26, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveOneCardAtATime", "Rule_SpacesNotFilled"}},
      {"RuleTitle_NCells", 8, "RulePlace_Bottom", {"Rule_CellHoldsAnyOneCard"}}}},
    {"Calculation", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_BuildUpByCalcSteps"}},
      {"RuleTitle_NPiles", 4, "RulePlace_Center", {"Rule_WastePilesAnyCard"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealToWasteOne", "Rule_NoRedeal"}}}},
    {"Canfield", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_TopRight", {"Rule_FirstCardSetsBase", "Rule_BuildUpInSuitFromFirstCard"}},
      {"RuleTitle_NTableauCols", 4, "RulePlace_Center", {"Rule_BuildDownAltColWrap", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Reserve", 0, "RulePlace_Left", {"Rule_ReserveThirteenFaceDown", "Rule_CanfieldTop"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickTurn3ToWaste", "Rule_ClickEmptyMoveWasteToStockUnlimited"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Castles in Spain", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 13, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneCardAtATime", "Rule_SpacesFilledWithAnyCard"}}}},
    {"Clock", "Obj_Clock",
     {{"RulePlace_TheClock", 0, "", {"Rule_ClockTurnAndPlace", "Rule_ClockFourthKing"}}}},
    {"Coleopter", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTab", "Rule_NoRedeal"}}}},
    {"Crazy Quilt", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_FndHalfUpHalfDown"}},
      {"RuleTitle_Quilt", 0, "RulePlace_Center", {"Rule_QuiltAvail", "Rule_QuiltToWaste"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_ClickEmptyMoveWasteToStockOnce"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Curds and Whey", "Obj_4SetsOf13DownInSuit",
     {{"RuleTitle_NTableauCols", 13, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithKingOnly"}},
      {"RuleTitle_Author", 0, "", {"Rule_InventedByCorbelan"}}}},
    {"Double Klondike", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 9, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithKingOrKingGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickTurn3ToWaste", "Rule_ClickEmptyMoveWasteToStockUnlimited"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Double Yukon", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveAnyGroup", "Rule_SpacesFilledWithKingOrKingGroup"}}}},
    {"Eight Off", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Right", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NCells", 8, "RulePlace_Bottom", {"Rule_CellHoldsAnyOneCard"}},
      {"RuleTitle_NTableauCols", 8, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveGroupsByFreeSpaces", "Rule_SpacesFilledWithKingOrKingGroup"}}}},
    {"Fan", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NFans", 18, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveOneCardAtATime", "Rule_SpacesFilledWithKingOnly"}}}},
    {"Flower Garden", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 6, "RulePlace_TheGarden", {"Rule_BuildDownAnySuit", "Rule_MoveOneCardAtATime", "Rule_SpacesFilledWithAnyCard"}},
      {"RuleTitle_Reserve", 0, "RulePlace_TheBouquet", {"Rule_ReserveAllAvail"}}}},
    {"Forty Thieves", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveOneCardAtATime", "Rule_SpacesFilledWithAnyCard"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Forty Thieves (Easier)", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveAnyGroup", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"FreeCell", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NCells", 4, "RulePlace_TopLeft", {"Rule_CellHoldsAnyOneCard"}},
      {"RuleTitle_NTableauCols", 8, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveGroupsByFreeSpaces", "Rule_SpacesFilledWithAnyCardOrGroup"}}}},
    {"Gaps", "Obj_Gaps",
     {{"RuleTitle_NPiles", 52, "RulePlace_Center", {"Rule_GapsFillNextInSuit", "Rule_GapsTwoAtLeft", "Rule_GapsAfterKingBlocked"}},
      {"RuleTitle_Redeal", 0, "", {"Rule_RedealGapsThreeTimes"}}}},
    {"Gargantua", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 9, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithKingOrKingGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickTurn1ToWaste", "Rule_ClickEmptyMoveWasteToStockOnce"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Giant", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 8, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_GiantNoStockClickUntil", "Rule_NoRedeal"}}}},
    {"Giza", "Obj_PairAllCardsRankAddsTo13",
     {{"RuleTitle_Pyramid", 0, "RulePlace_Top", {"Rule_RemovePairsAddTo13", "Rule_CardAvailWhenUncovered"}},
      {"RuleTitle_NTableauPiles", 8, "RulePlace_Bottom", {"Rule_TopCardsAvail", "Rule_GizaAllDealt"}}}},
    {"Golf", "Obj_MoveAllCardsToFoundation",
     {{"RuleTitle_1FoundationPile", 0, "RulePlace_Bottom", {"Rule_WasteFromTableau", "Rule_BuildUpOrDownAnySuitNoWrap"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_TopCardsAvail", "Rule_NoBuilding"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}}}},
    {"Grandfather's Clock", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 12, "RulePlace_TopCenter", {"Rule_ClockFoundationsToHour"}},
      {"RuleTitle_NTableauCols", 8, "RulePlace_Bottom", {"Rule_BuildDownAnySuit", "Rule_MoveOneCardAtATime", "Rule_SpacesFilledWithAnyCard"}}}},
    {"Harp", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 9, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithKingOrKingGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickTurn1ToWaste", "Rule_ClickEmptyMoveWasteToStockThreeTimes"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Intelligence", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NFans", 18, "RulePlace_Center", {"Rule_BuildUpOrDownInSuit", "Rule_MoveOneCardAtATime", "Rule_SpacesRefilledFromStock"}},
      {"RuleTitle_Redeal", 0, "", {"Rule_RedealGatherTwice"}}}},
    {"Interchange", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Kings", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_Tableau", 0, "RulePlace_Center", {"Rule_KingsTab", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithAnyCard"}},
      {"RuleTitle_Note", 0, "", {"Rule_KingsAllDealt"}}}},
    {"Klondike", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithKingOrKingGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickTurn3ToWaste", "Rule_ClickEmptyMoveWasteToStockUnlimited"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Klondike (Easier)", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickTurn3ToWaste", "Rule_ClickEmptyMoveWasteToStockUnlimited"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"La Belle Lucie", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NFans", 18, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveOneCardAtATime", "Rule_SpacesNotFilled"}},
      {"RuleTitle_Redeal", 0, "", {"Rule_RedealGatherTwice"}}}},
    {"Las Vegas Solitaire", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithKingOrKingGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Las Vegas Solitaire 2", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithKingOrKingGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickTurn1ToWaste", "Rule_ClickEmptyMoveWasteToStockUnlimited"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Martha", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 12, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithAnyCard"}},
      {"RuleTitle_Note", 0, "", {"Rule_MarthaHalfFaceDown"}}}},
    {"Memory", "Obj_Memory",
     {{"RuleTitle_NCards", 104, "RulePlace_Center", {"Rule_MemoryTurnTwo", "Rule_MemoryPairSameRankColour"}}}},
    {"Memory 2", "Obj_Memory",
     {{"RuleTitle_NCards", 104, "RulePlace_Center", {"Rule_MemoryTurnTwo", "Rule_MemoryPairSameRankColour"}},
      {"RuleTitle_Note", 0, "", {"Rule_MemoryFewerCards"}}}},
    {"Miss Milligan", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 8, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithKingOrKingGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTab", "Rule_NoRedeal"}},
      {"RuleTitle_Reserve", 0, "RulePlace_Bottom", {"Rule_ReserveTakesAnyCardWhenEmpty"}}}},
    {"Monte Carlo", "Obj_MonteCarlo",
     {{"RuleTitle_Tableau", 0, "RulePlace_Center", {"Rule_RemovePairsSameRankTouching", "Rule_CloseUpAndRefill"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_NoRedeal"}}}},
    {"New York", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_FirstCardSetsBase", "Rule_BuildUpInSuitFromFirstCard"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownAltColWrap", "Rule_MoveOneCardAtATime", "Rule_SpacesFilledWithAnyCard"}},
      {"RuleTitle_NReservePiles", 3, "RulePlace_Bottom", {"Rule_ReserveTopAvail", "Rule_StockDealsToReservesWhenEmpty"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickDealOneToEachReserve"}}}},
    {"Number Ten", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithAnyCardOrGroup", "Rule_MarthaHalfFaceDown"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Penguin", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_FirstCardSetsBase", "Rule_BuildUpInSuitFromFirstCard"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownInSuitWrap", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithBaseRankBelow"}},
      {"RuleTitle_NCells", 7, "RulePlace_Bottom", {"Rule_CellHoldsAnyOneCard"}},
      {"RuleTitle_Author", 0, "", {"Rule_InventedByCorbelan"}}}},
    {"Poker Shuffle", "Obj_HighScore",
     {{"RuleTitle_Tableau", 0, "RulePlace_Center", {"Rule_PokerSwapCards", "Rule_PokerRowsAndCols"}},
      {"RuleTitle_PokerHandsScoring", 0, "", {"Rule_PokerHandValues"}}}},
    {"Poker Square", "Obj_HighScore",
     {{"RuleTitle_Tableau", 0, "RulePlace_Center", {"Rule_PokerPlaceFromStock", "Rule_PokerRowsAndCols"}},
      {"RuleTitle_PokerHandsScoring", 0, "", {"Rule_PokerHandValues"}}}},
    {"Pyramid", "Obj_PairAllCardsRankAddsTo13",
     {{"RuleTitle_Pyramid", 0, "RulePlace_Top", {"Rule_RemovePairsAddTo13", "Rule_CardAvailWhenUncovered"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_PairWithStockAndWaste"}}}},
    {"Queen of Italy", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_PlayerChoosesBase", "Rule_BuildUpInSuitFromFirstCard"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownAltColWrap", "Rule_MoveOneCardAtATime", "Rule_SpacesFilledFromWasteOrStock"}},
      {"RuleTitle_Reserve", 0, "RulePlace_Left", {"Rule_ReserveTopAvail"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Rouge et Noir", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_FndUpThenDownAltCol"}},
      {"RuleTitle_NTableauCols", 8, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTab", "Rule_NoRedeal"}},
      {"RuleTitle_Note", 0, "", {"Rule_RougeEtNoirNote"}}}},
    {"Russian Solitaire", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveAnyGroup", "Rule_SpacesFilledWithKingOrKingGroup"}}}},
    {"Scorpion", "Obj_4SetsOf13DownInSuit",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_CompleteSuitsRemoved"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveAnyGroup", "Rule_SpacesFilledWithKingOrKingGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_DealRemainderToTableau"}}}},
    {"SeaTowers", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_2TopLeft2TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NCells", 4, "RulePlace_TopCenter", {"Rule_CellHoldsAnyOneCard"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveGroupsByFreeSpaces", "Rule_SpacesFilledWithKingOrKingGroup"}}}},
    {"Shamrocks", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NFans", 18, "RulePlace_Center", {"Rule_BuildUpOrDownAnySuit", "Rule_MoveOneCardAtATime", "Rule_SpacesNotFilled"}}}},
    {"Sir Tommy", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"RuleSirTommyFnd"}},
      {"RuleTitle_NPiles", 4, "RulePlace_Center", {"Rule_WastePilesAnyCard"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealToWasteOne", "Rule_NoRedeal"}}}},
    {"Spider", "Obj_8SetsOf13DownInSuit",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_CompleteSuitsRemoved"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTabNoSpaces"}}}},
    {"Spider 3 Suits", "Obj_8SetsOf13DownInSuit",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_CompleteSuitsRemoved"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTabNoSpaces"}}}},
    {"Spider 2 Suits", "Obj_8SetsOf13DownInSuit",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_CompleteSuitsRemoved"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTabNoSpaces"}}}},
    {"Spider 1 Suit", "Obj_8SetsOf13DownInSuit",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_CompleteSuitsRemoved"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTabNoSpaces"}}}},
    {"Spider Trap", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 5, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Cell", 0, "RulePlace_TopLeft", {"Rule_CellHoldsAnyOneCard"}},
      {"RuleTitle_Reserve", 0, "RulePlace_Bottom", {"Rule_ReserveTopAvail"}},
      {"RuleTitle_Author", 0, "", {"Rule_InventedByTamsworth"}}}},
    {"Spider Triple Deck", "Obj_12SetsOf13DownInSuit",
     {{"RuleTitle_NFoundationPiles", 12, "RulePlace_Top", {"Rule_CompleteSuitsRemoved"}},
      {"RuleTitle_NTableauCols", 12, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTabNoSpaces"}}}},
    {"Spiderette", "Obj_4SetsOf13DownInSuit",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_CompleteSuitsRemoved"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTabNoSpaces"}}}},
    {"Spiderette 3 Suits", "Obj_4SetsOf13DownInSuit",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_CompleteSuitsRemoved"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTabNoSpaces"}}}},
    {"Spiderette 2 Suits", "Obj_4SetsOf13DownInSuit",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_CompleteSuitsRemoved"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTabNoSpaces"}}}},
    {"Spiderette 1 Suit", "Obj_4SetsOf13DownInSuit",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_CompleteSuitsRemoved"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickDealOneToEachTabNoSpaces"}}}},
    {"Spider's Crossing", "Obj_8SetsOf13DownInSuitWithinTableau",
     {{"RuleTitle_NTableauCols", 9, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup", "Rule_SpidersCrossingNote"}},
      {"RuleTitle_NCells", 9, "RulePlace_TopLeft", {"Rule_CellHoldsAnyOneCard"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopRight", {"Rule_ClickDealOneToEachTab"}}}},
    {"Spider's Crossing Triple Deck", "Obj_12SetsOf13DownInSuit",
     {{"RuleTitle_NTableauCols", 11, "RulePlace_Center", {"Rule_BuildDownAnySuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup", "Rule_SpidersCrossingNote"}},
      {"RuleTitle_NCells", 11, "RulePlace_TopLeft", {"Rule_CellHoldsAnyOneCard"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopRight", {"Rule_ClickDealOneToEachTab"}}}},
    {"Spiral", "Obj_FormOnePileFromAllCardsInTableau",
     {{"RuleTitle_Tableau", 0, "RulePlace_Center", {"Rule_SpiralLine"}}}},
    {"Steps", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickTurn1ToWaste", "Rule_ClickEmptyMoveWasteToStockOnce"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Stonewall", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 6, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithAnyCardOrGroup", "Rule_MarthaHalfFaceDown"}},
      {"RuleTitle_Reserve", 0, "RulePlace_Bottom", {"Rule_ReserveAllAvail"}}}},
    {"Strategy", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NPiles", 8, "RulePlace_Center", {"Rule_StrategyPlaceByClick"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_NoRedeal"}},
      {"RuleTitle_Note", 0, "", {"Rule_StrategyNoPlayUntilEnd"}}}},
    {"Streets", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 10, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveOneCardAtATime", "Rule_SpacesFilledWithAnyCard"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"ThreeCell", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NCells", 3, "RulePlace_TopLeft", {"Rule_CellHoldsAnyOneCard"}},
      {"RuleTitle_NTableauCols", 8, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveGroupsByFreeSpaces", "Rule_SpacesFilledWithAnyCardOrGroup"}}}},
    {"Thumb and Pouch", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownDifferentSuit", "Rule_MoveOneOrGroupToTabOrSpace", "Rule_SpacesFilledWithAnyCardOrGroup"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Tri-Peaks Solitaire", "Obj_MoveAllCardsToFoundation",
     {{"RuleTitle_TriPeaks", 0, "RulePlace_Top", {"Rule_TriPeaksAvail", "Rule_ScoreRunsOfCards"}},
      {"RuleTitle_1FoundationPile", 0, "RulePlace_Bottom", {"Rule_WasteFromTableau", "Rule_BuildUpOrDownAnySuit"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}}}},
    {"Tut's Tomb", "Obj_PairAllCardsRankAddsTo13",
     {{"RuleTitle_Pyramid", 0, "RulePlace_Top", {"Rule_RemovePairsAddTo13", "Rule_CardAvailWhenUncovered"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_NoRedeal"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_PairWithStockAndWaste"}},
      {"RuleTitle_Redeal", 0, "", {"Rule_ClickEmptyMoveWasteToStockTwice"}}}},
    {"Twenty", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_FndHalfUpHalfDown"}},
      {"RuleTitle_NPiles", 20, "RulePlace_Center", {"Rule_TwentyTopToTab", "Rule_BuildUpOrDownInSuit"}},
      {"RuleTitle_Stock", 0, "RulePlace_TopLeft", {"Rule_NoRedeal"}}}},
    {"Unlimited", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveGroupInSuit", "Rule_SpacesFilledWithAnyCardOrGroup", "Rule_MarthaHalfFaceDown"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickTurn1ToWaste", "Rule_ClickEmptyMoveWasteToStockUnlimited"}},
      {"RuleTitle_Waste", 0, "RulePlace_BesideStock", {"Rule_TopAvailPlayTabOrFnd"}}}},
    {"Waning Moon", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 8, "RulePlace_Top", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 13, "RulePlace_Center", {"Rule_BuildDownInSuit", "Rule_MoveOneCardAtATime", "Rule_SpacesFilledWithAnyCard"}},
      {"RuleTitle_Stock", 0, "RulePlace_BottomLeft", {"Rule_ClickDealOneToEachTab", "Rule_NoRedeal"}}}},
    {"Yukon", "Obj_MoveAllCardsToFoundations",
     {{"RuleTitle_NFoundationPiles", 4, "RulePlace_TopRight", {"Rule_BuildUpInSuitFromAceToKing"}},
      {"RuleTitle_NTableauCols", 7, "RulePlace_Center", {"Rule_BuildDownAltCol", "Rule_MoveAnyGroup", "Rule_SpacesFilledWithKingOrKingGroup"}}}},
};

const char* const glos_tokens[GEN_NUM_GLOSSARY + 1] = {
    "Help_GlossaryTitleList",
    "Help_GlossaryTextFoundation",
    "Help_GlossaryTextCell",
    "Help_GlossaryTextTableau",
    "Help_GlossaryTextFan",
    "Help_GlossaryTextStock",
    "Help_GlossaryTextWaste",
    "Help_GlossaryTextReserve",
    "Help_GlossaryTextUpInSuit",
    "Help_GlossaryTextUpBySameColour",
    "Help_GlossaryTextUpByAltColour",
    "Help_GlossaryTextDownByAltColour",
    "Help_GlossaryTextDownInSuit",
    "Help_GlossaryTextDownBySameColour",
    "Help_GlossaryTextDownByDifferentSuit",
    "Help_GlossaryTextUpAnySuit",
    "Help_GlossaryTextDownAnySuit",
    "Help_GlossaryTextUpOrDownAnySuit",
    "Help_GlossaryTextUpOrDownInSuit",
};
