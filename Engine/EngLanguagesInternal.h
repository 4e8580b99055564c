// State shared by the language loader and the lookups.
#pragma once
#include "Engine/EngLanguages.h"

extern EngLangInfo* el_lang_infos;
extern int el_num_langs;
extern int el_cur_lang;
extern int el_def_lang;
extern char el_path[512];
