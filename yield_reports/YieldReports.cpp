// Entry points of libYieldReports.so. DBSync and LibExit come from lib_entry; each window export is added
// here with its window: ORVEN_EXPORT void Ex_F_<name>(void*, bool Modal).
#include "U_RRendimentoDesossa.h"
#include "U_RRendimentoDesossaRetornoMP.h"
#include "lib_entry.h"

ORVEN_LOAD_ROUTINES

ORVEN_EXPORT void Ex_F_RRendimentoDesossa(void*, bool Modal)
{
    ExibeForm(ui::createForm(F_RRendimentoDesossa), Modal);
}

ORVEN_EXPORT void Ex_F_RRendimentoDesossaRetornoMP(void*, bool Modal)
{
    ExibeForm(ui::createForm(F_RRendimentoDesossaRetornoMP), Modal);
}
