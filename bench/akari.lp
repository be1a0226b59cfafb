% Light Up (Akari) for clingo.
%
% Input facts (rows R and columns C counted from 1; every cell that is neither
% open nor a numbered wall is a wall):
%   open(R,C).         open cell
%   clue(R,C,N).       wall numbered N (0..4)
%   given_light(R,C).  open cell that must hold a light (optional)
%   given_dark(R,C).   open cell that must not hold one (optional)
% Output: light(R,C).
%
% A light sees exactly the open cells of its row segment and of its column
% segment (the maximal runs of open cells between walls). Naming each segment
% by its first cell keeps the grounding linear in the number of cells:
% "no two lights see each other" is "at most one light per segment", and
% "every cell is lit" is "its row segment or its column segment has a light".

% hseg(R,C,S): open cell (R,C) lies in the row segment that starts at column S.
hseg(R,C,C) :- open(R,C), not open(R,C-1).
hseg(R,C+1,S) :- hseg(R,C,S), open(R,C+1).
% vseg(R,C,S): open cell (R,C) lies in the column segment that starts at row S.
vseg(R,C,R) :- open(R,C), not open(R-1,C).
vseg(R+1,C,S) :- vseg(R,C,S), open(R+1,C).

{ light(R,C) } :- open(R,C).
light(R,C) :- given_light(R,C).
:- given_dark(R,C), light(R,C).

hlit(R,S) :- light(R,C), hseg(R,C,S).
vlit(C,S) :- light(R,C), vseg(R,C,S).

% No two lights in one segment.
:- hseg(R,_,S), #count { C : light(R,C), hseg(R,C,S) } > 1.
:- vseg(_,C,S), #count { R : light(R,C), vseg(R,C,S) } > 1.

% Every open cell is lit.
:- open(R,C), hseg(R,C,S), vseg(R,C,T), not hlit(R,S), not vlit(C,T).

% Numbered walls: the four neighbours are told apart by the tuple's key.
:- clue(R,C,N), #count { 1 : light(R-1,C); 2 : light(R,C+1);
                         3 : light(R+1,C); 4 : light(R,C-1) } != N.

#defined given_light/2.
#defined given_dark/2.
#show light/2.
