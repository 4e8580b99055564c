// The solitaires' four-letter codes in the order of the games table: the
// game's rules and the maker's server list them from here.
#pragma once

#define GEN_GAME_CODES(X)                                                                                       \
    X(ACCO) X(ACUP) X(AGBE) X(AGSO) X(ALTE) X(BADO) X(BAGA) X(BARO) X(BECA) X(BLHO) X(BLBR) X(BRIG) X(BRIS)   \
    X(BUBI) X(CALC) X(CANF) X(CAIS) X(CLOC) X(COLE) X(CRQU) X(CUWH) X(DOKL) X(DOYU) X(EIOF) X(FANN) X(FLGA)   \
    X(FOTH) X(FOTE) X(FRCE) X(GAPS) X(GARG) X(GIAN) X(GIZA) X(GOLF) X(GRCL) X(HARP) X(INTE) X(INCH) X(KING)   \
    X(KLON) X(KLO2) X(LBLU) X(LAVE) X(LAV2) X(MART) X(MEMO) X(MEM2) X(MIMI) X(MOCA) X(NEYO) X(NUTE) X(PENG)   \
    X(POSH) X(POSQ) X(PYRA) X(QOIT) X(RENO) X(RUSO) X(SCOR) X(SEAT) X(SHAM) X(SIRT) X(SPID) X(SP3S) X(SP2S)   \
    X(SP1S) X(SPTR) X(SPTD) X(SPTT) X(SPT3) X(SPT2) X(SPT1) X(SPCO) X(SCTD) X(SPIR) X(STEP) X(STON) X(STRA)   \
    X(STRE) X(THCE) X(TAPO) X(TRPE) X(TUTO) X(TWEN) X(UNLI) X(WAMO) X(YUKO)
