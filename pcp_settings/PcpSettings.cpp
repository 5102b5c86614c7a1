// Entry points of libPcpSettings.so. DBSync and LibExit come from lib_entry; each window export is added
// here with its window: ORVEN_EXPORT void Ex_F_<name>(void*, bool Modal).
#include "lib_entry.h"
#include "parameters/U_Parametro.h"
#include "yield/U_ParametrosRendimento.h"

ORVEN_LOAD_ROUTINES

ORVEN_EXPORT void Ex_F_ParametroPCP(void*, bool Modal)
{
    ExibeForm(ui::createForm(F_Parametro), Modal);
}

ORVEN_EXPORT void Ex_F_ParametrosRendimento(void*, bool Modal)
{
    ExibeForm(ui::createForm(F_ParametrosRendimento), Modal);
}
