// Members of GenClass for Spider, Spiderette, Scorpion, SpidersCrossing, SpiderTrap, Clock,
// GrandfathersClock, MissMilligan, RougeEtNoir, Coleopter, Giant, Alternations and Martha.
// Declared by GEN_SPIDER_CLOCK_MEMBERS inside GenClass; defined in the families' own files.
#pragma once

// Adds to GenClass the members that the Spider, Clock and neighbouring card games need, as one
// block of text pasted into the class body. Every game here has a Setup method, and beside it
// stand selection handlers, deal steps, autoplays and rule callbacks as the game needs them. The
// steps work on one object, so they share its fields; the block brings one field of its own,
// clock_cur_fan. Helpers that take a GenCallback are handed the step that belongs after them. The
// block opens and closes with public:, so its private part ends with it.
#define GEN_SPIDER_CLOCK_MEMBERS                                                                                 \
public:                                                                                                          \
    /* Spider, Spiderette and Scorpion (Spider.cpp) */                                                           \
    void SpiderSetup();                                                                                          \
    void SpideretteSetup();                                                                                      \
    void ScorpionSetup();                                                                                        \
    char ScorpionSetupDeal(int, int, char);                                                                      \
    char SpiderSelection(int button, int pressed, char check_only);                                              \
    char SpiderAutoplay(int, int, char);                                                                         \
    char SpiderAfterMoveToFoundation(int, int, char);                                                            \
    /* SpidersCrossing (SpidersCrossing.cpp) */                                                                  \
    void SpidersCrossingSetup();                                                                                 \
    char SpidersCrossingDeal(int, int, char);                                                                    \
    char SpidersCrossingSelection(int button, int pressed, char check_only);                                     \
    char SpidersCrossingMoveCardsPart2(int, int, char);                                                          \
    char SpidersCrossingAutoplay(int, int, char);                                                                \
    char SpidersCrossingAfterMoveToFoundation(int, int, char);                                                   \
    /* SpiderTrap (SpiderTrap.cpp) */                                                                            \
    void SpiderTrapSetup();                                                                                      \
    char SpiderTrapSelection(int button, int pressed, char check_only);                                          \
    char SpiderTrapConfirmDropSelection(int place, char check_only);                                             \
    /* Clock (Clock.cpp) */                                                                                      \
    void ClockSetup();                                                                                           \
    char ClockSetupDeal(int, int, char);                                                                         \
    char ClockPostDeal(int, int, char);                                                                          \
    char ClockSelection(int button, int pressed, char check_only);                                               \
    char ClockConfirmSelectionDropCB(int place, char check_only);                                                \
    char ClockAutoplay(int, int, char);                                                                          \
    char ClockMoveTopCardToBottom(int, int, char);                                                               \
    int ClockCalcScores();                                                                                       \
    /* GrandfathersClock (GrandfathersClock.cpp) */                                                              \
    void GrandfathersClockSetup();                                                                               \
    char GrandfathersClockSetupDeal(int, int, char);                                                             \
    char GrandfathersClockSelection(int button, int pressed, char mode);                                         \
    /* MissMilligan (MissMilligan.cpp) */                                                                        \
    void MissMilliganSetup();                                                                                    \
    char MissMilliganSelection(int button, int pressed, char mode);                                              \
    char MissMilliganConfirmDropSelection(int place, char mode);                                                 \
    char MissMilliganAutoplay(int a, int b, char c);                                                             \
    /* RougeEtNoir (RougeEtNoir.cpp) */                                                                          \
    void RougeEtNoirSetup();                                                                                     \
    char RougeEtNoirSetupDeal(int, int, char);                                                                   \
    char RougeEtNoirFoundationDropCustomCB(int place, int source_place, char is_drop, int suit, int rank,       \
                                           char mode);                                                           \
    /* Coleopter (Coleopter.cpp) */                                                                              \
    void ColeopterSetup();                                                                                       \
    char ColeopterSetupDeal(int, int, char);                                                                     \
    char ColeopterSelection(int button, int pressed, char mode);                                                 \
    char ColeopterCustomRule(int place, int source_place, char is_drop, int suit, int rank, char mode);         \
    /* Giant (Giant.cpp) */                                                                                      \
    void GiantSetup();                                                                                           \
    char GiantSelection(int button, int pressed, char mode);                                                     \
    char GiantFoundationPickupCustomCB(int place, int source_place, char is_drop, int suit, int rank,           \
                                       char mode);                                                               \
    /* Alternations, Interchange and Unlimited (Alternations.cpp) */                                             \
    void AlternationsSetup();                                                                                    \
    char AlternationsDeal(int, int, char);                                                                       \
    char AlternationsSelection(int button, int pressed, char mode);                                              \
    /* Martha (Martha.cpp) */                                                                                    \
    void MarthaSetup();                                                                                          \
    char MarthaSetupDeal(int, int, char);                                                                        \
    char MarthaSelection(int button, int pressed, char mode);                                                    \
                                                                                                                 \
    /* Clock's dropped card: the fan it went to (-1 none), its suit and rank. */                                 \
    EngInt32 clock_cur_fan[3] = {-1, 0, 0};                                                                      \
                                                                                                                 \
private:                                                                                                         \
    /* shared by the Spider family's autoplays (Spider.cpp) and Setup helpers */                               \
    int SpiderFindFinishedSuit();                                                                                \
    char SpiderSendFinishedSuit(GenCallback after);                                                              \
    char SpiderWonOrGoOn(GenCallback go_on);                                                                     \
    void SpiderPlacePiles();                                                                                     \
    char ClockHourComplete(int fan, char all_cards);                                                             \
    int ClockTargetFan(int rank);                                                                                \
    void ClockPlaceFan(int k, float x, float y);                                                                 \
    void ClockSinkToBottom(CardGroup* fan, int i);                                                               \
                                                                                                                 \
public:
