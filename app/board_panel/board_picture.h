#pragma once
// A position drawn by a work board of fixed size (the 33-pixel set), whatever size and
// orientation the main board has, for the picture file and the game's mail.

#include <QImage>

class TBrett;

QImage PositionPicture(const TBrett& source);
