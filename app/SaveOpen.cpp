// Save and Open of saved boards are added here.
#include "main.h"

void TForm1::ToolButton2Click() {}

void TForm1::ToolButton1Click() {}
