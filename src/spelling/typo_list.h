#pragma once

// The list of common typing slips and their corrections, consulted once per searched word: a
// listed correction becomes the first suggestion.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

// 198 pairs "misspelling,correction;" in a fixed order; the text ends with ";".
inline constexpr std::string_view TypoList =
    "accross,across;acn,can;acomodate,accommodate;addtional,additional;adn,and;"
    "advanage,advantage;aganist,against;agian,again;ahppen,happen;ahve,have;allwasy,always;"
    "allwyas,always;alomst,almost;alway,always;amde,made;amke,make;amkes,makes;"
    "aquisition,acquisition;aquisitions,acquisitions;asdvertising,advertising;aywa,away;"
    "bcak,back;beacuse,because;becuse,because;bie,buy;calcullated,calculated;"
    "calulated,calculated;changng,changing;charachter,character;charachters,characters;"
    "chnage,change;cna,can;comapnies,companies;comapny,company;comming,coming;"
    "comntain,contain;comntains,contains;comtains,contains;condolances,condolences;"
    "cotten,cotton;coudl,could;cpoy,copy;cta,cat;dcument,document;decisons,decisions;"
    "donig,doing;dosn't,doesn't;drnik,drink;efel,feel;ehr,her;esle,else;excitment,excitement;"
    "eyt,yet;faetures,features;fidn,find;firends,friends;foward,forward;freinds,friends;"
    "frmo,from;furneral,funeral;fwe,few;gane,gain;gaurd,guard;gerat,great;gonig,going;"
    "guidlines,guidelines;hda,had;hsa,has;ges,guess;htere,there;htese,these;hte,the;"
    "htey,they;hting,thing;htink,think;gost,ghost;htis,this;hvae,have;havnt,haven't;"
    "hwich,which;ihs,his;itnerest,interest;iwll,will;iwth,with;jsut,just;konw,know;"
    "levle,level;libary,library;likly,likely;lonly,lonely;mantain,maintain;mkae,make;"
    "mkaes,makes;morgage,mortgage;mroe,more;nver,never;nwe,new;numatic,pneumatic;"
    "newmatic,pneumatic;oging,going;omre,more;otu,out;owrk,work;owuld,would;peice,piece;"
    "peices,pieces;peolpe,people;poeple,people;porblem,problem;quater,quarter;"
    "quaters,quarters;rane,rain;remeber,remember;representives,representatives;reult,result;"
    "sectino,section;shcool,school;similiar,similar;sitll,still;smae,same;smoe,some;"
    "someting,something;stnad,stand;stopry,story;stpo,stop;suprise,surprise;"
    "suprised,surprised;tahn,than;taht,that;tath,that;teh,the;tghe,the;tghis,this;"
    "thansk,thanks;themself,themselves;thigsn,things;thna,than;thne,then;thnig,thing;"
    "thnigs,things;thta,that;tihs,this;tiogether,together;tje,the;tkae,take;tkaes,takes;"
    "tthe,the;wil,will;wel,well;simbl,symbol;cimbl,cymbal;tyhat,that;tyhe,the;untilll,until;"
    "veyr,very;wev,we've;weve,we've;waht,what;watn,want;whta,what;wihch,which;wiht,with;"
    "wnat,want;wnats,wants;woh,who;wohle,whole;wtih,with;frend,friend;ot,to;kood,could;"
    "cood,could;shoor,sure;wos,was;sircle,circle;luvly,lovely;eny,any;enybody,anybody;"
    "enyone,anyone;enything,anything;arst,asked;wales,Wales;shedule,schedule;ti,it;"
    "gess,guess;uther,other;wot,what;duz,does;cros,cross;crost,crossed;ryde,ride;ryd,ride;"
    "dina,dinner;meny,many;boks,box;bokser,boxer;bocks,box;bockser,boxer;coments,comments;";

// The correction listed for `word` (exact comparison), or none. Only a whole entry matches:
// the misspelling must start the list or follow a ";", so a word that is merely the tail of
// a listed misspelling ("sed" inside "suprised,", "t" inside "aganist,") takes no correction.
std::optional<std::string_view> typoCorrection(std::string_view word);

// The typo stage: when `word` is listed, its correction becomes the first candidate and any
// other entry equal to it (exact comparison) leaves the list.
void applyTypoList(std::string_view word, std::vector<std::string>& candidates);

} // namespace qm::spelling
