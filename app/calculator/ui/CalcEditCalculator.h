#pragma once

// Lets the number fields open the program's calculator with F4; the program's start installs it.
void InitCalcEditCalculator();
void DoneCalcEditCalculator();
