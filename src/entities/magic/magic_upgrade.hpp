#pragma once
// How much stronger a potion or spell works when its user has more mind than
// the item needs. The coefficient is computed once per use of an item, before
// any of its effects is applied.
namespace cragholm {

// The upgrade coefficient k of an item of mind m used by a caster of mind c,
// with the tuning value `magic_upgrade_percent` P: d = c - m, at most 10;
// e = (11 - m x d / (20 - m)) / (11 - m); k = (100 + P x d^e) / 100.
// 1 (no upgrade) when m is 0 or less, when d is below 1, and when m is 11 or
// more, where the formula's divisors reach 0 and its exponent turns over.
double magicUpgradeCoefficient(double itemMind, double casterMind, double percent);

// An effect's quantity under the coefficient: the whole part of q x k when q
// is not 0 and k is above 1, else q unchanged.
double upgradedMagicQuantity(double quantity, double coefficient);

}  // namespace cragholm
