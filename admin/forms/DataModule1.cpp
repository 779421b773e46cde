// DataModule1: the one data module of the program.
#include "admin/forms/DataModule1.h"

TDataModule1* DataModule1 = nullptr;
