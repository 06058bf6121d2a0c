/*
 * Lets the environment override the built-in salt; an empty variable counts as unset.
 */
#include "auth/reset_salt.h"

#include <QtGlobal>

QString password_reset_salt()
{
    const QString configured = qEnvironmentVariable(kResetSaltVariable);
    return configured.isEmpty() ? QString::fromLatin1(kShippedResetSalt) : configured;
}
