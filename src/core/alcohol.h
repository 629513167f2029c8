// The alcohol a fermentation gives, shared by the brew design's summary box and the
// calculations. Each function keeps the float order of the screen that shows its figure, so
// both print to the digit what they always did.
#pragma once

// Percent alcohol by volume from the drop in gravity over the fermentation (1.050 to 1.012
// is a drop of .038).
float AlcoholByVolume(float gravityDrop);

// Percent alcohol by weight from percent by volume, for a mix of ethanol and water. The
// conversions work it out from the fraction by volume; the brew design's box from the
// percent itself, which rounds differently in the last bit, so each keeps its own order.
float WeightFromVolume(float percentByVolume);
float BoxWeightFromVolume(float percentByVolume);
// Percent alcohol by volume from percent by weight.
float VolumeFromWeight(float percentByWeight);
