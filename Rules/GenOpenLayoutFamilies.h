// Members of GenClass for BakersDozen, CastlesInSpain, BeleagueredCastle, Penguin, Bristol, BuffaloBill,
// the LaBelleLucie, FlowerGarden and Yukon families.
// Declared by GEN_OPEN_LAYOUT_MEMBERS inside GenClass; defined in the families' own files.
#pragma once

// Adds the open-layout families' member declarations to GenClass wherever the macro is expanded in
// the class body. The void set-up members have the type of GenSetupFunc, so a row of the games
// table can name one. The deal, selection and autoplay members take two ints and a char and return
// a char, which is the shape of GenCallback. The helpers that the families share are private, and
// the closing label makes whatever follows the expansion public. Comments inside must keep the
// block form, because a line comment would run on through the joined lines and swallow the later
// declarations.
#define GEN_OPEN_LAYOUT_MEMBERS                                                                                  \
public:                                                                                                          \
    /* BakersDozen, CastlesInSpain and BeleagueredCastle (BakersDozen.cpp) */                                   \
    void BakersDozenSetup();                                                                                     \
    void CastlesInSpainSetup();                                                                                  \
    void BCastleSetup();                                                                                         \
    char BakersDozenSetupDeal(int, int, char);                                                                   \
    char BCastleSetupDeal(int, int, char);                                                                       \
    char BakersDozenPostDeal(int, int, char);                                                                    \
    char BakersDozenSelection(int button, int pressed, char mode);                                               \
    char BCastleSelection(int button, int pressed, char mode);                                                   \
    /* Penguin, Bristol and BuffaloBill (Penguin.cpp) */                                                         \
    void PenguinSetup();                                                                                         \
    void BristolSetup();                                                                                         \
    void BuffaloBillSetup();                                                                                     \
    char PenguinSetupDeal(int, int, char);                                                                       \
    char PenguinSelection(int button, int pressed, char mode);                                                   \
    char BristolSelection(int button, int pressed, char mode);                                                   \
    char BuffaloBillSelection(int button, int pressed, char mode);                                               \
    /* LaBelleLucie, Shamrocks, Fan and Intelligence (LaBelleLucie.cpp) */                                       \
    void LaBelleLucieSetup();                                                                                    \
    void IntelligenceSetup();                                                                                    \
    void ShamrocksSetup();                                                                                       \
    void FanSetup();                                                                                             \
    char LaBelleLucieSetupDeal(int, int, char);                                                                  \
    char LaBelleLucieSelection(int button, int pressed, char mode);                                              \
    char LaBelleLucieConfirmDropSelection(int place, char mode);                                                 \
    char LaBelleLucieReDeal(int, int, char);                                                                     \
    char IntelligenceAutoplay(int, int, char);                                                                   \
    /* FlowerGarden, Brigade, Stonewall and CurdsAndWhey (FlowerGarden.cpp) */                                   \
    void FlowerGardenSetup();                                                                                    \
    void BrigadeSetup();                                                                                         \
    void StonewallSetup();                                                                                       \
    void CurdsAndWheySetup();                                                                                    \
    char FlowerGardenSetupDeal(int, int, char);                                                                  \
    char BrigadeSetupDeal(int, int, char);                                                                       \
    char FlowerGardenSelection(int button, int pressed, char mode);                                              \
    char FlowerGardenAutoplay(int, int, char);                                                                   \
    char CurdsAndWheySelection(int button, int pressed, char mode);                                              \
    char CurdsAndWheyAutoplay(int, int, char);                                                                   \
    /* Yukon, RussianSolitaire and DoubleYukon (Yukon.cpp) */                                                    \
    void YukonSetup();                                                                                           \
    void RussianSolitaireSetup();                                                                                \
    void DoubleYukonSetup();                                                                                     \
    char YukonSetupDeal(int, int, char);                                                                         \
    char DoubleYukonSetupDeal(int, int, char);                                                                   \
    char YukonSelection(int button, int pressed, char mode);                                                     \
                                                                                                                 \
private:                                                                                                         \
    /* shared by the open-layout families (OpenLayout.cpp) */                                                    \
    Card* OpenDealCard(int k);                                                                                   \
    void OpenPlan(int k, int place, char face_up);                                                               \
    void OpenSetupFans(int n, float max_width, char show_space);                                                 \
    void LaBelleLuciePlaceFans();                                                                                \
    char YukonPlanFromPattern(const char* const* rows, int num_rows);                                           \
                                                                                                                 \
public:
