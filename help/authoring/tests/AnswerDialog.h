#pragma once

// The authoring window's dialog hook for a test: a dialog of class D goes to answer (its result, 0 when the
// answer gives none), any other to otherwise, else it is shown modally as without a hook.

#include <QDialog>

#include <functional>
#include <type_traits>

template <class D, class F>
std::function<int(QDialog&)> AnswerDialog(F answer, std::function<int(QDialog&)> otherwise = {})
{
    return [answer, otherwise](QDialog& dialog) mutable {
        D* d = dynamic_cast<D*>(&dialog);
        if (!d) return otherwise ? otherwise(dialog) : dialog.exec();
        if constexpr (std::is_void_v<std::invoke_result_t<F&, D&>>) {
            answer(*d);
            return 0;
        } else {
            return int(answer(*d));
        }
    };
}
