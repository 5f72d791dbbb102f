#pragma once

#include <functional>

enum class QuitAnswer { Yes, No, Cancel };

// Asks " Egész biztosan kilépsz ? " in the confirmation dialog: "&Igen" (Yes, the default, Enter),
// "&Nem" (No, also Esc); closing the dialog by its close box or Alt+F4 answers Cancel.
QuitAnswer askQuitConfirmation();

// Tests answer the question in advance; an empty answerer restores the dialog.
void setQuitConfirmationAnswerer(std::function<QuitAnswer()> answerer);

// After a failed save: "A mentés nem sikerült. Kilépsz mentés nélkül?" with "&Igen" and "&Nem",
// "&Nem" the default and Esc; true only for "&Igen".
bool askQuitWithoutSaving();
void setQuitWithoutSavingAnswerer(std::function<bool()> answerer);
