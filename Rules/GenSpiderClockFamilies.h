// Members of GenClass for Spider, Spiderette, Scorpion, SpidersCrossing, SpiderTrap, Clock,
// GrandfathersClock, MissMilligan, RougeEtNoir, Coleopter, Giant, Alternations and Martha.
// Declared by GEN_SPIDER_CLOCK_MEMBERS inside GenClass; defined in the families' own files.
#pragma once

#define GEN_SPIDER_CLOCK_MEMBERS
