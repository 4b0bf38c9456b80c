#pragma once

// Registers the edition's document class by its name "TSCMTez".
void InitEdition();
void DoneEdition();
